#include "SqliteValues.h"

#include <QString>
#include <sqlite3.h>

#include <cstring>
#include <limits>

namespace db {

namespace {

int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

void putDigits(char* out, int value, int n) {
    for (int i = n - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

QVariant integerValue(sqlite3_int64 v) {
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

QString textOf(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(st, column));
}

}  // namespace

ColumnKind columnKindForDeclaredType(const char* declaredType) {
    if (!declaredType || !*declaredType) return ColumnKind::Dynamic;
    QByteArray t = QByteArray(declaredType).trimmed().toUpper();
    const qsizetype paren = t.indexOf('(');
    if (paren >= 0) t = t.left(paren).trimmed();
    if (t == "BIT" || t == "BOOL" || t == "BOOLEAN") return ColumnKind::Bool;
    if (t == "DATETIME" || t == "DATE" || t == "SMALLDATETIME" || t == "DATETIME2")
        return ColumnKind::DateTime;
    if (t == "BIGINT") return ColumnKind::BigInt;
    if (t.startsWith("INT") || t.endsWith("INT")) return ColumnKind::Int;
    if (t == "REAL" || t == "FLOAT" || t.startsWith("DOUBLE") || t == "MONEY" ||
        t == "SMALLMONEY" || t == "DECIMAL" || t == "NUMERIC")
        return ColumnKind::Double;
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB")) return ColumnKind::Text;
    if (t == "BLOB" || t == "IMAGE" || t.contains("BINARY")) return ColumnKind::Blob;
    return ColumnKind::Dynamic;
}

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
    const QDateTime local = value.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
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

QDateTime parseDateTimeText(const char* p, int n) {
    if (n < 10 || p[4] != '-' || p[7] != '-') return {};
    const int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
    if (y < 0 || mo < 0 || d < 0) return {};
    const QDate date(y, mo, d);
    if (!date.isValid()) return {};
    if (n == 10) return QDateTime(date, QTime(0, 0));
    if (n < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':') return {};
    const int h = digits(p + 11, 2), mi = digits(p + 14, 2);
    int s = 0, ms = 0;
    if (n > 16) {
        if (n < 19 || p[16] != ':' || (s = digits(p + 17, 2)) < 0) return {};
        if (n > 19) {
            if (p[19] != '.' || n > 26) return {};
            // Fractions of any length up to microseconds; milliseconds are kept.
            int frac = 0, len = 0;
            for (int i = 20; i < n; ++i, ++len) {
                if (p[i] < '0' || p[i] > '9') return {};
                if (len < 3) frac = frac * 10 + (p[i] - '0');
            }
            for (; len < 3; ++len) frac *= 10;
            ms = frac;
        }
    }
    const QTime time(h, mi, s, ms);
    if (h < 0 || mi < 0 || !time.isValid()) return {};
    return QDateTime(date, time);
}

int bindValue(sqlite3_stmt* st, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return sqlite3_bind_null(st, index);
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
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
        return sqlite3_bind_blob64(st, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant readColumn(sqlite3_stmt* st, int c, ColumnKind kind) {
    const int storage = sqlite3_column_type(st, c);
    if (storage == SQLITE_NULL) return QVariant();
    switch (kind) {
    case ColumnKind::Text:
        if (storage == SQLITE_BLOB) break;
        return textOf(st, c);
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
            const QDateTime dt = parseDateTimeText(text, sqlite3_column_bytes(st, c));
            if (dt.isValid()) return dt;
        }
        break;
    case ColumnKind::Blob:
        if (storage == SQLITE_BLOB) {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(st, c));
            return QByteArray(data, sqlite3_column_bytes(st, c));
        }
        break;
    case ColumnKind::Dynamic:
        break;
    }
    // Expression columns, and values that do not fit their column's type, by storage class.
    switch (storage) {
    case SQLITE_INTEGER: return integerValue(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(st, c));
        return QByteArray(data, sqlite3_column_bytes(st, c));
    }
    default: return textOf(st, c);
    }
}

QVariant valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return integerValue(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
        return QByteArray(data, sqlite3_value_bytes(v));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(text, sqlite3_value_bytes(v));
    }
    }
}

}  // namespace db
