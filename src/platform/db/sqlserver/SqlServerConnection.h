#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace db {

struct SqlServerOptions {
    // ODBC driver registered with the driver manager ("FreeTDS", "ODBC Driver 18 for SQL
    // Server") or a path to the driver library.
    QString odbcDriver = QStringLiteral("FreeTDS");
};

// SQL Server through Qt's ODBC driver (FreeTDS on Linux, the system driver on Windows).
class SqlServerConnection : public Connection {
public:
    explicit SqlServerConnection(SqlServerOptions options);
    ~SqlServerConnection() override;

    void open(const QString& connectionString) override;
    void close() override;
    bool isOpen() const override;

    DataSet query(const QString& sql, const Params& params = {},
                  int timeoutSeconds = kDefaultTimeout) override;
    int execute(const QString& sql, const Params& params = {},
                int timeoutSeconds = kDefaultTimeout) override;
    DataSet callProcedure(ProcedureCommand& command,
                          int timeoutSeconds = kDefaultTimeout) override;
    // The rows come from the driver as they are fetched. The server answers nothing else on
    // the connection while rows are pending: rowCount() reads the rest (kept for the later
    // fetches) and frees it.
    std::unique_ptr<RowSource> openCursor(const QString& sql, const Params& params = {},
                                          int timeoutSeconds = kDefaultTimeout) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

}  // namespace db
