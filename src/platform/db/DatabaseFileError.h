#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <utility>

namespace db {

// The embedded server's database file cannot serve: it is not there (and nobody asked for
// it to be made), it is not a whole database, or it was made for other server objects
// than this program's (an older demo database). Retrying does not help; the message keeps
// the technical reason for the error log, problem() and file() tell the user what to do.
class DatabaseFileError : public DbError {
public:
    enum class Problem { Missing, Damaged, Outdated };

    DatabaseFileError(Problem problem, QString file, const QString& reason, int code)
        : DbError(file + QStringLiteral(": ") + reason, code, true), m_problem(problem), m_file(std::move(file)) {}

    Problem problem() const { return m_problem; }
    const QString& file() const { return m_file; }

private:
    Problem m_problem;
    QString m_file;
};

}  // namespace db
