#pragma once

#include <QStringList>

namespace db {

// Splits a script into its statements at top-level ';' (never inside a literal, a quoted
// name or a comment, nor inside the BEGIN ... END body of a CREATE TRIGGER). Statements
// come back trimmed and without their ';'; pieces holding only blanks or comments are
// dropped.
QStringList splitSqlStatements(const QString& script);

}  // namespace db
