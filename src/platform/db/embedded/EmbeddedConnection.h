#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <chrono>
#include <memory>

namespace db {

struct EmbeddedOptions {
    // What open does when the database file is not there.
    enum class WhenMissing {
        Refuse,       // an installation's database is never made behind its back
        CreateDemo,   // built from :/server, schema and demo data (the installation tool's demo, tests)
        CreateEmpty,  // an empty scratch database for tests of the backend itself: no tables expected
    };

    QString databaseFile;
    int demoStockRows = 0;  // CreateDemo: 0 = the small demo catalogue
    // Folder of the procedure files; empty = the built-in :/server/procedures. A folder on
    // disk lets procedures be tried without rebuilding.
    QString procedureFolder = {};
    // How often the connection's statement count reaches the connection registry at most.
    std::chrono::seconds statementCountInterval = std::chrono::seconds(30);
    WhenMissing whenMissing = WhenMissing::Refuse;
};

// The embedded server: an SQLite database file in WAL mode that understands the T-SQL the
// program sends (EXEC calls, ISNULL, dbo., GETDATE(), ...) and runs the stored procedures
// of :/server/procedures. open() throws DatabaseFileError for a file that is missing (unless
// its creation was asked for) or is not a whole database of the server, before anything is
// written to it.
class EmbeddedConnection : public Connection {
public:
    explicit EmbeddedConnection(EmbeddedOptions options);
    ~EmbeddedConnection() override;

    void open(const QString& connectionString) override;
    void close() override;
    bool isOpen() const override;

    DataSet query(const QString& sql, const Params& params = {},
                  int timeoutSeconds = kDefaultTimeout) override;
    int execute(const QString& sql, const Params& params = {},
                int timeoutSeconds = kDefaultTimeout) override;
    DataSet callProcedure(ProcedureCommand& command,
                          int timeoutSeconds = kDefaultTimeout) override;
    // A windowed procedure (see ProcedureFile.h) is read a window per fetch and counted by
    // its own count; anything else is read whole.
    std::unique_ptr<RowSource> openCursor(const QString& sql, const Params& params = {},
                                          int timeoutSeconds = kDefaultTimeout) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;

    const EmbeddedOptions& options() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// The integrity checks the embedded backend ran in this process (for tests and benchmarks).
int embeddedIntegrityChecks();
// Forgets which files this process checked already, as a new run of the program would.
void forgetCheckedDatabaseFiles();

// How long a statement waits for a lock another connection holds (a write lock: readers
// never wait in WAL mode) before it fails busy. The command time-out bounds the work of a
// statement, not this wait: a window must not freeze for it while another program writes.
inline constexpr std::chrono::milliseconds kEmbeddedLockWait{5000};

}  // namespace db
