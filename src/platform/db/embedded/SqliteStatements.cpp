#include "SqliteStatements.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace db {

bool isConnectionFailureCode(int rc) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_IOERR_READ,
    // 266, masks to 10, which is SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

void throwSqliteError(sqlite3* db, int rc, const QString& statement) {
    if ((rc & 0xff) == SQLITE_INTERRUPT)
        throw DbError(QString::fromLatin1(kQueryTimeoutText), rc, false, statement);
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                               : QString::fromUtf8(sqlite3_errstr(rc));
    DbError error(message, rc, isConnectionFailureCode(rc), statement);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) error.markBusy();
    throw error;
}

// The source is emptied so that its destructor does nothing and the statement is released once.
StatementCache::Lease::Lease(Lease&& other) noexcept
    : m_statement(other.m_statement), m_inUse(other.m_inUse), m_rowHint(other.m_rowHint) {
    other.m_statement = nullptr;
    other.m_inUse = nullptr;
    other.m_rowHint = nullptr;
}

StatementCache::Lease::~Lease() {
    if (!m_statement) return;
    if (m_inUse) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        *m_inUse = false;
    } else {
        sqlite3_finalize(m_statement);
    }
}

StatementCache::StatementCache(sqlite3* db, int capacity) : m_db(db), m_capacity(capacity) {}

StatementCache::~StatementCache() { clear(); }

void StatementCache::clear() {
    // Leases must have ended by now, because they point into the entries deleted here.
    for (Entry* e : std::as_const(m_entries)) {
        sqlite3_finalize(e->statement);
        delete e;
    }
    m_entries.clear();
}

StatementCache::Lease StatementCache::acquire(const QString& sql) {
    auto it = m_entries.constFind(sql);
    if (it != m_entries.constEnd() && !(*it)->inUse) {
        Entry* e = *it;
        e->inUse = true;
        e->lastUse = ++m_clock;
        return Lease(e->statement, &e->inUse, &e->rows);
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        throwSqliteError(m_db, rc, sql);
    }
    if (!statement) throw DbError(QStringLiteral("Boş deyim"), 0, false, sql);
    if (it != m_entries.constEnd()) return Lease(statement, nullptr, nullptr);

    if (m_entries.size() >= m_capacity) {
        // Drop the least recently used statement that is not running.
        auto victim = m_entries.end();
        for (auto e = m_entries.begin(); e != m_entries.end(); ++e)
            if (!(*e)->inUse && (victim == m_entries.end() || (*e)->lastUse < (*victim)->lastUse))
                victim = e;
        if (victim != m_entries.end()) {
            sqlite3_finalize((*victim)->statement);
            delete *victim;
            m_entries.erase(victim);
        }
    }
    auto* e = new Entry{statement, true, ++m_clock, 0};
    m_entries.insert(sql, e);
    return Lease(e->statement, &e->inUse, &e->rows);
}

}  // namespace db
