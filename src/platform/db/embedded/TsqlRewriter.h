#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {

// One argument of an EXEC call: a :NAME placeholder or a literal, passed by position or,
// written "@PARAM = value", to the named parameter.
struct ProcedureArgument {
    QString placeholder;  // without the colon; empty for a literal
    QVariant literal;     // the literal's value (null for NULL)
    QString target;       // declared parameter name without '@'; empty = by position
};

// A statement of the program translated for SQLite: either SQLite text or a call of an
// embedded procedure.
struct TranslatedStatement {
    enum Kind { Sql, Procedure };
    Kind kind = Sql;
    QString sql;        // Sql: the SQLite text
    QString procedure;  // Procedure: the name as written
    QList<ProcedureArgument> arguments;
};

// Translates the T-SQL the program sends into SQLite: EXEC calls (also a bare procedure
// name), ISNULL, RIGHT/LEFT, dbo., table hints, the today-at-midnight idiom, N'' literals,
// SELECT TOP n (LIMIT n at the end of that SELECT), and binary '+' and '-', which become
// tsql_add / tsql_sub so that the operands' types decide as on the server ('+' beside a
// text literal stays '||'), LIKE patterns (through tsql_like_pattern, so that '[[]' is a
// literal '[' as on the server), and the customer panel's condition over SQL Server's connection
// tables, which reads the embedded server's own registry instead. A text may hold several
// statements separated by ';'.
// A construct that has no faithful translation throws DbError naming the statement.
QList<TranslatedStatement> rewriteTsql(const QString& text);

// rewriteTsql with the results kept by text; one per connection.
class TsqlRewriter {
public:
    const QList<TranslatedStatement>& rewrite(const QString& text);

private:
    QHash<QString, QList<TranslatedStatement>> m_cache;
};

}  // namespace db
