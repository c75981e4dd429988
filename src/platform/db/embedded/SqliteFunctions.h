#pragma once

#include <QString>

struct sqlite3;

namespace db {

// The functions the program's statements and the procedure files call:
//   GETDATE()                 local time as the canonical date-time text
//   af_EngChange(x, ifNull)   comparison form of a text: Turkish letters, their Latin-1
//                             look-alikes and case folded to plain upper-case letters
//   af_Upper(x), af_Lower(x)  Turkish upper and lower case (i/İ, ı/I)
//   APP_NAME()                the connection's application name
//   tsql_like_pattern(p)      a T-SQL LIKE pattern for SQLite's LIKE ... ESCAPE '\'
//   tsql_add(a, b)            T-SQL's a + b by the operands' types: texts concatenate,
//   tsql_sub(a, b)            numbers add, a date-time text and a number move by days,
//                             NULL gives NULL; a - b likewise (two dates give their distance)
//   process_running(pid)      whether that process of this machine runs (ConnectionRegistry.h)
//   af_EBelge(document, customer) e-documents of the document on the statement (EBelgeFunction.h)
//   af_YaslandirmaToplami(customer, balance, days, horizon)
//                             overdue part of the customer's debt (AgingFunction.h)
// `applicationName` must outlive the connection. Returns the SQLite result code.
int registerSqliteFunctions(sqlite3* db, const QString* applicationName);

// The comparison form af_EngChange gives, for tests and callers outside SQL.
QString engChangeForm(const QString& text);

}  // namespace db
