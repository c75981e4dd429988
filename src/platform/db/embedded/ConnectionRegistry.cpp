#include "ConnectionRegistry.h"

#include "SqliteValues.h"

#include <QCoreApplication>
#include <QDateTime>
#include <sqlite3.h>

#ifdef Q_OS_WIN
#define NOMINMAX
#include <windows.h>
#else
#include <cerrno>
#include <limits>
#include <signal.h>
#include <sys/types.h>
#endif

namespace db {

namespace {

// The embedded server's file is on the workstation itself.
const char* const kLoopback = "127.0.0.1";

// Waits this long for another writer at open and close; a count write does not wait.
constexpr int kEnterLeaveWaitMs = 5000;

// Owns one prepared statement and remembers the first error. After a failed prepare or bind,
// further binds do nothing and step returns that error without running, so callers need to check
// only the result of step.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr); }
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    void bind(int i, const QVariant& v) {
        if (ok()) m_rc = bindValue(m_st, i, v);
    }
    // SQLITE_DONE or SQLITE_ROW on success.
    int step() { return ok() ? sqlite3_step(m_st) : m_rc; }
    sqlite3_stmt* get() const { return m_st; }

private:
    sqlite3_stmt* m_st = nullptr;
    int m_rc = SQLITE_OK;
};

bool hasRegistry(sqlite3* db) {
    Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tb_connections'");
    return st.step() == SQLITE_ROW;
}

// NULL counts as not running, so a row without a process id is pruned by the next enter.
void processRunningFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, processRunning(sqlite3_value_int64(argv[0])) ? 1 : 0);
}

}  // namespace

// For "ABC.t12.v3.4" the first ".t" is at 3, which gives the code ABC; the rest "12.v3.4" splits
// at ".v" into terminal 12 and version 3.4. Without ".v" the whole rest is read as the terminal.
ApplicationNameParts splitApplicationName(const QString& applicationName) {
    ApplicationNameParts parts;
    const qsizetype t = applicationName.indexOf(QLatin1String(".t"));
    // The server side takes the text before the first ".t" (PATINDEX); none before it is no code.
    if (t <= 0) return parts;
    parts.userCode = applicationName.left(t);
    const QString rest = applicationName.mid(t + 2);
    const qsizetype v = rest.indexOf(QLatin1String(".v"));
    bool ok = false;
    const int terminal = (v < 0 ? rest : rest.left(v)).toInt(&ok);
    if (ok) parts.terminal = terminal;
    if (v >= 0) parts.version = rest.mid(v + 2);
    return parts;
}

bool processRunning(qint64 processId) {
    if (processId <= 0) return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(processId));
    // Access denied means that the process exists but may not be opened, so it counts as running.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so its exit
    // code decides.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // Checked before the cast, which could otherwise turn a large id into that of a different
    // process.
    if (processId > std::numeric_limits<pid_t>::max()) return false;
    // EPERM: it runs, under another user.
    return kill(pid_t(processId), 0) == 0 || errno == EPERM;
#endif
}

int registerConnectionRegistryFunctions(sqlite3* db) {
    // SQLITE_INNOCUOUS lets a view call the function even when the connection's trusted_schema
    // setting is off.
    return sqlite3_create_function_v2(db, "process_running", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr,
                                      processRunningFunction, nullptr, nullptr, nullptr);
}

void ConnectionRegistry::enter(sqlite3* db, const QString& applicationName, const QString& databaseName) {
    m_row = 0;
    m_count = 0;
    m_writtenAt = Clock::now();
    if (!hasRegistry(db)) return;
    // One wait for the write lock; a writer that keeps it longer leaves this connection unlisted.
    sqlite3_busy_timeout(db, kEnterLeaveWaitMs);
    // IMMEDIATE takes the write lock here, so the wait happens once and not in the middle of the
    // two writes.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    // Rows of programs that ended without closing go as soon as anyone looks in.
    Statement prune(db, "DELETE FROM tb_connections WHERE NOT process_running(process_id)");
    const ApplicationNameParts parts = splitApplicationName(applicationName);
    Statement insert(db,
                     "INSERT INTO tb_connections (application_name, user_code, terminal_no, program_version,"
                     " database_name, host_address, process_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.bind(1, applicationName);
    insert.bind(2, parts.userCode.isEmpty() ? QVariant() : QVariant(parts.userCode));
    insert.bind(3, parts.terminal);
    insert.bind(4, parts.version.isEmpty() ? QVariant() : QVariant(parts.version));
    insert.bind(5, databaseName);
    insert.bind(6, QString::fromLatin1(kLoopback));
    insert.bind(7, QCoreApplication::applicationPid());
    // The insert runs only when the pruning succeeded; a failure of either one leads to the
    // rollback below.
    const bool written = prune.step() == SQLITE_DONE && insert.step() == SQLITE_DONE;
    const qint64 row = sqlite3_last_insert_rowid(db);
    // The row id is kept only after the commit, so m_row never names a row that was rolled back.
    // Some errors make SQLite end the transaction itself, hence the autocommit check before
    // ROLLBACK.
    if (written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        m_row = row;
    else if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Counts even while unlisted or inside a transaction. The total is written, not an increment, so a
// skipped write loses nothing: the next one carries the full count.
void ConnectionRegistry::countStatement(sqlite3* db) {
    ++m_count;
    if (m_row == 0 || Clock::now() - m_writtenAt < m_interval) return;
    if (!sqlite3_get_autocommit(db)) return;
    writeCount(db);
}

void ConnectionRegistry::writeCount(sqlite3* db) {
    // With no wait, a lock held elsewhere costs the program's statement no delay.
    sqlite3_busy_timeout(db, 0);
    Statement update(db,
                     "UPDATE tb_connections SET statement_count = ?1,"
                     " counted_at = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime') WHERE connection_id = ?2");
    update.bind(1, m_count);
    update.bind(2, m_row);
    // Busy: the next statement tries again.
    if (update.step() != SQLITE_DONE) return;
    // Moved only after a successful write, so a failed one does not start a new interval.
    m_writtenAt = Clock::now();
}

bool ConnectionRegistry::leave(sqlite3* db) {
    if (m_row == 0) return false;
    sqlite3_busy_timeout(db, kEnterLeaveWaitMs);
    Statement remove(db, "DELETE FROM tb_connections WHERE connection_id = ?1");
    remove.bind(1, m_row);
    const bool removed = remove.step() == SQLITE_DONE;
    m_row = 0;
    if (!removed) return false;
    Statement others(db, "SELECT 1 FROM tb_connections LIMIT 1");
    return others.step() == SQLITE_DONE;
}

}  // namespace db
