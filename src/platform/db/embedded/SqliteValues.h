#pragma once

#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QVariant>

struct sqlite3_stmt;

namespace db {

// How a result column's values become QVariants, decided once per statement from the
// declared type (which SQLite follows through views).
enum class ColumnKind : quint8 { Dynamic, Bool, DateTime, Int, BigInt, Double, Text, Blob };

ColumnKind columnKindForDeclaredType(const char* declaredType);
// How a typed DataSet keeps the values of a column of that kind.
DataSet::StoredAs storedAsOf(ColumnKind kind);
// The DataSet column type of a kind (UnknownType for Dynamic).
QMetaType metaTypeOf(ColumnKind kind);

// Date-times are stored as one text, local time: 'yyyy-MM-dd HH:mm:ss.zzz'.
QByteArray canonicalDateTimeText(const QDateTime& value);
QByteArray canonicalDateTimeText(const QDate& value);
QByteArray canonicalDateTimeText(QDate date, QTime time);
// Reads the canonical text (also 'yyyy-MM-dd', 'yyyy-MM-dd HH:mm[:ss]' and a 'T'
// separator); an invalid QDateTime when the text is none of these.
QDateTime parseDateTimeText(const char* text, int bytes);
// The same texts as parts, with no time zone involved (for day arithmetic); false when the
// text is none of them.
bool parseDateTimeParts(const char* text, int bytes, QDate* date, QTime* time);

// Reads date-time texts of one result, keeping each distinct value: building a local-time
// QDateTime asks the C library for the zone every time, which costs far more than the
// lookup, and the dates of a result repeat.
class DateTimeReader {
public:
    QDateTime read(const char* text, int bytes);

private:
    QHash<quint64, QDateTime> m_seen;
};

// Binds a parameter value (NULL only for a null variant, see Params); returns the SQLite
// result code.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value);

// Hands out one shared QString per distinct text of a column, so repeated codes (brands,
// groups, states) cost neither an allocation nor memory per row. Columns whose texts are
// mostly distinct switch it off after a short trial.
class TextReader {
public:
    QString read(const char* text, int bytes);

private:
    QHash<QByteArray, QString> m_seen;
    int m_reads = 0;
    int m_hits = 0;
    bool m_off = false;
};

// Reads the values of one result column, row after row.
class ColumnReader {
public:
    explicit ColumnReader(ColumnKind kind = ColumnKind::Dynamic) : m_kind(kind) {}
    QVariant read(sqlite3_stmt* statement, int column);
    // The same value, put straight into a typed DataSet's column (no QVariant on the way).
    void readInto(sqlite3_stmt* statement, int column, DataSet& rows);

private:
    ColumnKind m_kind;
    DateTimeReader m_dates;
    TextReader m_texts;
};

}  // namespace db
