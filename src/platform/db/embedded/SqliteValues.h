#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QVariant>

struct sqlite3_stmt;
struct sqlite3_value;

namespace db {

// How a result column's values become QVariants, decided once per statement from the
// declared type (which SQLite follows through views).
enum class ColumnKind : quint8 { Dynamic, Bool, DateTime, Int, BigInt, Double, Text, Blob };

ColumnKind columnKindForDeclaredType(const char* declaredType);
// The DataSet column type of a kind (UnknownType for Dynamic).
QMetaType metaTypeOf(ColumnKind kind);

// Date-times are stored as one text, local time: 'yyyy-MM-dd HH:mm:ss.zzz'.
QByteArray canonicalDateTimeText(const QDateTime& value);
QByteArray canonicalDateTimeText(const QDate& value);
// Reads the canonical text (also 'yyyy-MM-dd', 'yyyy-MM-dd HH:mm[:ss]' and a 'T'
// separator); an invalid QDateTime when the text is none of these.
QDateTime parseDateTimeText(const char* text, int bytes);

// Binds a parameter value; returns the SQLite result code.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value);

// The value of a result column of the current row.
QVariant readColumn(sqlite3_stmt* statement, int column, ColumnKind kind);
// The value of a function argument or column by its storage class.
QVariant valueOf(sqlite3_value* value);

}  // namespace db
