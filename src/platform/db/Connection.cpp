#include "Connection.h"

namespace db {

void requirePlainName(const QString& name) {
    bool plain = !name.isEmpty() && !name.front().isDigit();
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) plain = false;
    if (!plain) throw DbError(QStringLiteral("Geçersiz ad: %1").arg(name));
}

std::unique_ptr<RowSource> Connection::openCursor(const QString& sql, const Params& params, int timeoutSeconds) {
    return std::make_unique<DataSetRowSource>(query(sql, params, timeoutSeconds));
}

void Connection::savepoint(const QString& name) {
    requirePlainName(name);
    execute(QStringLiteral("SAVEPOINT ") + name);
}

void Connection::rollbackToSavepoint(const QString& name) {
    requirePlainName(name);
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    // Rolling back to a mark leaves it standing, so it is dropped separately.
    execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void Connection::releaseSavepoint(const QString& name) {
    requirePlainName(name);
    execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

}  // namespace db
