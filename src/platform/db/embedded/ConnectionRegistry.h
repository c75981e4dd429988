#pragma once

#include <QString>
#include <QVariant>

#include <chrono>

struct sqlite3;

namespace db {

// The parts of an application name "<user code>.t<terminal>.v<version>"; all empty for a
// name without ".t" ("banner", "B2B").
struct ApplicationNameParts {
    QString userCode;
    QVariant terminal;  // int, or null when the text there is no number
    QString version;
};
ApplicationNameParts splitApplicationName(const QString& applicationName);

// Whether a process of this machine with that id runs now.
bool processRunning(qint64 processId);

// Registers process_running(pid), which the registry's view filters with.
int registerConnectionRegistryFunctions(sqlite3* db);

// One connection's row in tb_connections. Writing it is best effort: a database without
// the table (made before it existed, or a blank one) or a write that cannot get the lock
// leaves the connection working, only unlisted.
class ConnectionRegistry {
public:
    using Clock = std::chrono::steady_clock;

    explicit ConnectionRegistry(std::chrono::seconds countInterval = std::chrono::seconds(30))
        : m_interval(countInterval) {}

    void enter(sqlite3* db, const QString& applicationName, const QString& databaseName);
    // One statement of the program; the count reaches the row at most once per interval and
    // never inside the program's own transaction, whose rollback would take it back.
    void countStatement(sqlite3* db);
    // Whether this was the last connection listed: no other row, not even one of a program
    // that ended without closing.
    bool leave(sqlite3* db);

private:
    void writeCount(sqlite3* db);

    std::chrono::seconds m_interval;
    qint64 m_row = 0;
    qint64 m_count = 0;
    Clock::time_point m_writtenAt;
};

}  // namespace db
