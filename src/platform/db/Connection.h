#pragma once

#include "DataSet.h"
#include "DbError.h"
#include "Params.h"
#include "ProcedureCommand.h"
#include "RowSource.h"

#include <QString>

namespace db {

// Command time-out of a call unless the caller asks for another (60 and 90 s are used).
inline constexpr int kDefaultTimeout = 30;

// One database connection. Every call either succeeds or throws DbError; SQL text carries
// :NAME parameters bound by name, case-insensitively. Not thread-safe: a thread that needs
// the database opens a connection of its own.
class Connection {
public:
    virtual ~Connection() = default;

    // The connection string is the ADO-style text the program builds
    // ("Provider=...;User ID=...;Initial Catalog=...;Data Source=host,port;...").
    virtual void open(const QString& connectionString) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // A statement that returns rows (SELECT or EXEC of a procedure that selects).
    virtual DataSet query(const QString& sql, const Params& params = {},
                          int timeoutSeconds = kDefaultTimeout) = 0;
    // Any other statement; returns the number of rows affected.
    virtual int execute(const QString& sql, const Params& params = {},
                        int timeoutSeconds = kDefaultTimeout) = 0;
    // A procedure command: inputs from the command, outputs written back into it after the
    // last row has been fetched. Returns the procedure's rows (empty when it has none).
    virtual DataSet callProcedure(ProcedureCommand& command,
                                  int timeoutSeconds = kDefaultTimeout) = 0;
    // A statement that returns rows, read as they are needed (a large search result). The
    // default reads it whole with query() and hands it out from memory.
    virtual std::unique_ptr<RowSource> openCursor(const QString& sql, const Params& params = {},
                                                  int timeoutSeconds = kDefaultTimeout);

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Marks inside the open transaction, for nested units of work (db::Transaction): undo
    // back to a mark and drop it, or keep the work and drop the mark. The names are plain
    // identifiers. The defaults send the standard SQL statements through execute().
    virtual void savepoint(const QString& name);
    virtual void rollbackToSavepoint(const QString& name);
    virtual void releaseSavepoint(const QString& name);
};

// Throws DbError unless the text is a plain identifier (letters, digits, '_'), which may
// therefore be written into a statement.
void requirePlainName(const QString& name);

}  // namespace db
