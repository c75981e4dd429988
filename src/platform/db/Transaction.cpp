#include "Transaction.h"

#include <atomic>

namespace db {

namespace {

QString nextSavepointName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("tesvira_tx_%1").arg(++counter);
}

DbError notActive() { return DbError(QStringLiteral("İşlem zaten sonlandırılmış")); }

}  // namespace

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    if (connection.inTransaction()) {
        const QString name = nextSavepointName();
        connection.savepoint(name);
        m_savepoint = name;
    } else {
        connection.begin();
    }
}

Transaction::~Transaction() {
    if (!m_active) return;
    m_active = false;
    try {
        undo();
    } catch (...) {
        // Nothing can be reported from here; the connection is left rolled back or closed.
    }
}

void Transaction::commit() {
    if (!m_active) throw notActive();
    if (isNested())
        m_connection.releaseSavepoint(m_savepoint);
    else
        m_connection.commit();
    m_active = false;
}

void Transaction::rollback() {
    if (!m_active) throw notActive();
    m_active = false;
    undo();
}

void Transaction::undo() {
    // Nothing is left to undo when the transaction has already ended (a failed inner unit
    // rolled it all back, or the server did).
    if (!m_connection.inTransaction()) return;
    if (!isNested()) {
        m_connection.rollback();
        return;
    }
    try {
        m_connection.rollbackToSavepoint(m_savepoint);
    } catch (...) {
        // Work that cannot be undone on its own must not be committed with the outer unit.
        m_connection.rollback();
        throw;
    }
}

}  // namespace db
