#include "SqliteValues.h"

#include <QString>
#include <sqlite3.h>

#include <limits>

namespace db {

namespace {

// Gives -1 as soon as a character is no digit, which callers test as a negative field. The caller
// makes sure that n characters are there.
int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Fills from the right, so short values get leading zeros: 7 in two places gives 07. Digits beyond
// the width are dropped.
void putDigits(char* out, int value, int n) {
    for (int i = n - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// The variant's type depends on the value: 2147483647 comes out as int, 2147483648 as qlonglong.
QVariant integerValue(sqlite3_int64 v) {
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

// The text call goes first because it may convert the value, and the byte count must be that of
// the converted text.
QString textOf(sqlite3_stmt* st, int column, TextReader& texts) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return texts.read(text, sqlite3_column_bytes(st, column));
}

QVariant blobOf(sqlite3_stmt* st, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(st, column));
    return QByteArray(data, sqlite3_column_bytes(st, column));
}

// NULL gives an invalid variant whatever the kind. Each case returns only if the storage class
// suits the column; a `break` leads to the second switch, so an odd value still comes back in its
// own type instead of being lost.
QVariant read(sqlite3_stmt* st, int c, ColumnKind kind, DateTimeReader& dates, TextReader& texts) {
    const int storage = sqlite3_column_type(st, c);
    if (storage == SQLITE_NULL) return QVariant();
    switch (kind) {
    case ColumnKind::Text:
        // Numbers in a text column are returned as text, which SQLite converts; only blobs keep
        // their own type.
        if (storage == SQLITE_BLOB) break;
        return textOf(st, c, texts);
    case ColumnKind::Int:
        if (storage == SQLITE_INTEGER) return integerValue(sqlite3_column_int64(st, c));
        break;
    case ColumnKind::BigInt:
        if (storage == SQLITE_INTEGER) return QVariant(qlonglong(sqlite3_column_int64(st, c)));
        break;
    case ColumnKind::Double:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(st, c));
        break;
    case ColumnKind::Bool:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return QVariant(sqlite3_column_int64(st, c) != 0);
        break;
    case ColumnKind::DateTime:
        if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            const QDateTime dt = dates.read(text, sqlite3_column_bytes(st, c));
            // A text that is no date-time falls through and is returned as the plain string.
            if (dt.isValid()) return dt;
        }
        break;
    case ColumnKind::Blob:
        if (storage == SQLITE_BLOB) return blobOf(st, c);
        break;
    case ColumnKind::Dynamic:
        break;
    }
    // Expression columns, and values that do not fit their column's type, by storage class.
    switch (storage) {
    case SQLITE_INTEGER: return integerValue(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    case SQLITE_BLOB: return blobOf(st, c);
    default: return textOf(st, c, texts);
    }
}

}  // namespace

ColumnKind columnKindForDeclaredType(const char* declaredType) {
    if (!declaredType || !*declaredType) return ColumnKind::Dynamic;
    // Length and case are removed first: 'nvarchar(35)' becomes NVARCHAR and matches CHAR further
    // down.
    QByteArray t = QByteArray(declaredType).trimmed().toUpper();
    const qsizetype paren = t.indexOf('(');
    if (paren >= 0) t = t.left(paren).trimmed();
    if (t == "BIT" || t == "BOOL" || t == "BOOLEAN") return ColumnKind::Bool;
    if (t == "DATETIME" || t == "DATE" || t == "SMALLDATETIME" || t == "DATETIME2")
        return ColumnKind::DateTime;
    // Must come before the next test, since BIGINT also ends in INT and would be read as Int.
    if (t == "BIGINT") return ColumnKind::BigInt;
    if (t.startsWith("INT") || t.endsWith("INT")) return ColumnKind::Int;
    if (t == "REAL" || t == "FLOAT" || t.startsWith("DOUBLE") || t == "MONEY" ||
        t == "SMALLMONEY" || t == "DECIMAL" || t == "NUMERIC")
        return ColumnKind::Double;
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB")) return ColumnKind::Text;
    if (t == "BLOB" || t == "IMAGE" || t.contains("BINARY")) return ColumnKind::Blob;
    return ColumnKind::Dynamic;
}

// Dynamic has no fixed type and gives an invalid QMetaType.
QMetaType metaTypeOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Bool: return QMetaType::fromType<bool>();
    case ColumnKind::DateTime: return QMetaType::fromType<QDateTime>();
    case ColumnKind::Int: return QMetaType::fromType<int>();
    case ColumnKind::BigInt: return QMetaType::fromType<qlonglong>();
    case ColumnKind::Double: return QMetaType::fromType<double>();
    case ColumnKind::Text: return QMetaType::fromType<QString>();
    case ColumnKind::Blob: return QMetaType::fromType<QByteArray>();
    case ColumnKind::Dynamic: break;
    }
    return QMetaType();
}

QByteArray canonicalDateTimeText(const QDateTime& value) {
    // Values in another time zone are brought to local time first, because the text carries no
    // zone.
    const QDateTime local = value.toLocalTime();
    return canonicalDateTimeText(local.date(), local.time());
}

// Each field has a fixed width, 23 characters in all, so for four-digit years comparing two texts
// as strings also orders them by time. The zero after the milliseconds means no separator follows.
QByteArray canonicalDateTimeText(QDate d, QTime t) {
    const struct {
        int value;
        int width;
        char after;
    } fields[] = {{d.year(), 4, '-'},   {d.month(), 2, '-'},  {d.day(), 2, ' '}, {t.hour(), 2, ':'},
                  {t.minute(), 2, ':'}, {t.second(), 2, '.'}, {t.msec(), 3, 0}};
    QByteArray out(23, Qt::Uninitialized);
    char* p = out.data();
    for (const auto& f : fields) {
        putDigits(p, f.value, f.width);
        p += f.width;
        if (f.after) *p++ = f.after;
    }
    return out;
}

QByteArray canonicalDateTimeText(const QDate& value) {
    return canonicalDateTimeText(QDateTime(value, QTime(0, 0)));
}

namespace {

struct DateTimeFields {
    int year, month, day, hour = 0, minute = 0, second = 0, msec = 0;
    quint64 key() const {
        return ((((((quint64(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute) * 60 + second) * 1000) + msec;
    }
    QDateTime value() const {
        // The digits were read without a range check, so an impossible date such as 2024-02-30 is
        // caught here and gives an invalid QDateTime.
        const QDate date(year, month, day);
        const QTime time(hour, minute, second, msec);
        return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
    }
};

// Accepts a date alone, or a date with minutes, with seconds, or with seconds and a fraction. It
// returns early for the shorter forms and leaves the remaining fields as they are, so callers pass
// a freshly zeroed struct.
bool parseFields(const char* p, int n, DateTimeFields* f) {
    // The length is tested first, which keeps the separator checks within the text.
    if (n < 10 || p[4] != '-' || p[7] != '-') return false;
    f->year = digits(p, 4);
    f->month = digits(p + 5, 2);
    f->day = digits(p + 8, 2);
    if (f->year < 0 || f->month < 0 || f->day < 0) return false;
    if (n == 10) return true;
    if (n < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':') return false;
    f->hour = digits(p + 11, 2);
    f->minute = digits(p + 14, 2);
    if (f->hour < 0 || f->minute < 0) return false;
    if (n == 16) return true;
    if (n < 19 || p[16] != ':' || (f->second = digits(p + 17, 2)) < 0) return false;
    if (n == 19) return true;
    if (p[19] != '.' || n > 26) return false;
    // Fractions of any length up to microseconds; milliseconds are kept.
    int frac = 0, len = 0;
    for (int i = 20; i < n; ++i, ++len) {
        if (p[i] < '0' || p[i] > '9') return false;
        // Digits past the third are checked but dropped, not rounded: .123987 gives 123.
        if (len < 3) frac = frac * 10 + (p[i] - '0');
    }
    // Pads short fractions to milliseconds, so .5 becomes 500.
    for (; len < 3; ++len) frac *= 10;
    f->msec = frac;
    return true;
}

}  // namespace

QDateTime parseDateTimeText(const char* p, int n) {
    DateTimeFields f{};
    return parseFields(p, n, &f) ? f.value() : QDateTime();
}

// Keeps date and time apart, so no time zone plays a part. The outputs are written even when the
// date proves impossible; they count only if the result is true.
bool parseDateTimeParts(const char* p, int n, QDate* date, QTime* time) {
    DateTimeFields f{};
    if (!parseFields(p, n, &f)) return false;
    *date = QDate(f.year, f.month, f.day);
    *time = QTime(f.hour, f.minute, f.second, f.msec);
    return date->isValid() && time->isValid();
}

QDateTime DateTimeReader::read(const char* p, int n) {
    DateTimeFields f{};
    if (!parseFields(p, n, &f)) return QDateTime();
    const quint64 key = f.key();
    auto it = m_seen.constFind(key);
    if (it != m_seen.constEnd()) return *it;
    // The table is emptied when full, which bounds its memory; later reads fill it again.
    if (m_seen.size() >= 65536) m_seen.clear();
    const QDateTime value = f.value();
    m_seen.insert(key, value);
    return value;
}

int bindValue(sqlite3_stmt* st, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return sqlite3_bind_null(st, index);
    switch (value.typeId()) {
    case QMetaType::QString: {
        // A null QString is an empty text (SQLite would take a null pointer for NULL).
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text(st, index, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
        return sqlite3_bind_int(st, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, index, sqlite3_int64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) return sqlite3_bind_null(st, index);
        const QByteArray text = canonicalDateTimeText(dt);
        return sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid()) return sqlite3_bind_null(st, index);
        const QByteArray text = canonicalDateTimeText(d);
        return sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(st, index, bytes.isNull() ? "" : bytes.constData(),
                                   sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

// Returns an already decoded string when the same bytes come again, so equal values share one
// QString buffer. Texts over 64 bytes bypass the table and its counters.
QString TextReader::read(const char* text, int bytes) {
    if (m_off || bytes > 64) return QString::fromUtf8(text, bytes);
    ++m_reads;
    // The lookup key only wraps SQLite's buffer and copies nothing. The key inserted below is a
    // real copy, since that buffer does not outlive the row.
    auto it = m_seen.constFind(QByteArray::fromRawData(text, bytes));
    if (it != m_seen.constEnd()) {
        ++m_hits;
        return *it;
    }
    QString value = QString::fromUtf8(text, bytes);
    // Judged on a miss, from the 256th read on: with 127 hits in 256 reads sharing ends for good,
    // with 128 it goes on.
    if (m_reads >= 256 && m_hits * 2 < m_reads) {
        m_off = true;  // mostly distinct: sharing would cost more than it saves
        m_seen.clear();
    } else if (m_seen.size() < 4096) {
        m_seen.insert(QByteArray(text, bytes), value);
    }
    return value;
}

QVariant ColumnReader::read(sqlite3_stmt* st, int column) {
    // The db:: is needed because the member function of the same name hides the free one.
    return db::read(st, column, m_kind, m_dates, m_texts);
}

DataSet::StoredAs storedAsOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Bool: return DataSet::StoredAs::Boolean;
    case ColumnKind::DateTime: return DataSet::StoredAs::DateTime;
    case ColumnKind::Int: return DataSet::StoredAs::Int;
    case ColumnKind::BigInt: return DataSet::StoredAs::BigInt;
    case ColumnKind::Double: return DataSet::StoredAs::Real;
    case ColumnKind::Text: return DataSet::StoredAs::Text;
    case ColumnKind::Blob:
    case ColumnKind::Dynamic: break;
    }
    return DataSet::StoredAs::Variant;
}

void ColumnReader::readInto(sqlite3_stmt* st, int c, DataSet& rows) {
    const int storage = sqlite3_column_type(st, c);
    if (storage == SQLITE_NULL) return rows.putNull(c);
    switch (m_kind) {
    case ColumnKind::Text:
        if (storage != SQLITE_BLOB) return rows.putText(c, textOf(st, c, m_texts));
        break;
    case ColumnKind::Int:
    case ColumnKind::BigInt:
        if (storage == SQLITE_INTEGER) return rows.putInteger(c, sqlite3_column_int64(st, c));
        break;
    case ColumnKind::Double:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return rows.putReal(c, sqlite3_column_double(st, c));
        break;
    case ColumnKind::Bool:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return rows.putBoolean(c, sqlite3_column_int64(st, c) != 0);
        break;
    case ColumnKind::DateTime:
        if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            const QDateTime dt = m_dates.read(text, sqlite3_column_bytes(st, c));
            if (dt.isValid()) return rows.putDateTime(c, dt);
        }
        break;
    case ColumnKind::Blob:
    case ColumnKind::Dynamic:
        break;
    }
    // Expression columns, and values that do not fit their column's type, by storage class.
    rows.put(c, db::read(st, c, ColumnKind::Dynamic, m_dates, m_texts));
}

}  // namespace db
