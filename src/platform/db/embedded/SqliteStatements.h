#pragma once

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The text the server gives for a command that ran past its time-out.
inline constexpr const char* kQueryTimeoutText = "Query timeout expired";

// Throws DbError for a failed SQLite call: SQLite's message (the time-out text for an
// interrupted statement), the extended code, whether the file is lost, the statement.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc, const QString& statement);
bool isConnectionFailureCode(int rc);

// Prepared statements kept by their final text. A statement handed out is reset and its
// bindings cleared when the lease ends; a text already in use gets a statement of its own.
class StatementCache {
public:
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        sqlite3_stmt* get() const { return m_statement; }
        // Rows the statement returned last time (kept with the cached statement); nullptr for
        // a statement of its own.
        int* rowHint() const { return m_rowHint; }

    private:
        friend class StatementCache;
        Lease(sqlite3_stmt* statement, bool* inUse, int* rowHint)
            : m_statement(statement), m_inUse(inUse), m_rowHint(rowHint) {}
        sqlite3_stmt* m_statement;
        bool* m_inUse;  // nullptr: not cached, finalized at the end
        int* m_rowHint;
    };

    StatementCache(sqlite3* db, int capacity = 128);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Throws DbError (with the statement) when the text does not prepare.
    Lease acquire(const QString& sql);
    void clear();

private:
    struct Entry {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
        quint64 lastUse = 0;
        int rows = 0;
    };
    sqlite3* m_db;
    int m_capacity;
    quint64 m_clock = 0;
    QHash<QString, Entry*> m_entries;
};

}  // namespace db
