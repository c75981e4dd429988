#include "SqlServerConnection.h"

#include "OdbcApi.h"
#include "OdbcTranslation.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

namespace db {

namespace {

QAtomicInt connectionCounter;

SQLHANDLE handleOf(const QVariant& handle) {
    if (handle.isValid() && handle.metaType() == QMetaType::fromType<SQLHANDLE>())
        return *static_cast<const SQLHANDLE*>(handle.constData());
    return nullptr;
}

SQLHSTMT statementHandle(const QSqlQuery& query) {
    return query.result() ? static_cast<SQLHSTMT>(handleOf(query.result()->handle())) : nullptr;
}

DbError notOpen() { return DbError(QStringLiteral("Veritabanı bağlantısı açık değil"), 0, true); }

// What Qt kept of an error when the handle had nothing left to tell.
QList<OdbcDiagnostic> fromQtError(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return {OdbcDiagnostic{QString(), firstNativeCode(error.nativeErrorCode()), text}};
}

}  // namespace

struct SqlServerConnection::Impl {
    // Cursors hold it weakly: a cursor read after its connection is gone fails cleanly.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    SqlServerOptions options;
    QString name;
    QSqlDatabase db;
    bool inTransaction = false;

    SQLHDBC connectionHandle() const {
        return db.isValid() && db.driver() ? static_cast<SQLHDBC>(handleOf(db.driver()->handle()))
                                           : nullptr;
    }

    void requireOpen() const {
        if (!db.isValid() || !db.isOpen()) throw notOpen();
    }

    [[noreturn]] void failStatement(const QSqlQuery& query, const QString& sql) const {
        // The statement handle keeps the records with their SQLSTATE; Qt keeps only the text.
        QList<OdbcDiagnostic> records = odbcDiagnostics(SQL_HANDLE_STMT, statementHandle(query));
        if (records.isEmpty()) records = fromQtError(query.lastError());
        throw odbcError(records, sql);
    }

    [[noreturn]] void failConnection() const {
        QList<OdbcDiagnostic> records = odbcDiagnostics(SQL_HANDLE_DBC, connectionHandle());
        if (records.isEmpty()) records = fromQtError(db.lastError());
        throw odbcError(records);
    }

    // A statement with :NAME parameters, started the same way.
    void startText(QSqlQuery& query, OdbcBinding& binding, const QString& sql, const Params& params,
                   int timeoutSeconds) const {
        requireOpen();
        const OdbcStatement statement = odbcStatement(sql, params);
        for (const QVariant& v : statement.values) binding.addInput(v);
        start(query, binding, statement.sql, sql, timeoutSeconds);
    }

    // Prepares the text on its own statement handle, sets the time-out and binds our own
    // buffers; Qt then executes it with nothing bound of its own.
    void start(QSqlQuery& query, OdbcBinding& binding, const QString& odbcSql, const QString& sql,
               int timeoutSeconds) const {
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!query.prepare(odbcSql)) failStatement(query, sql);
        // Qt would bind a placeholder it recognised over ours.
        if (!query.boundValues().isEmpty())
            throw DbError(QStringLiteral("Deyimde çözülemeyen parametre işareti var"), 0, false, sql);
        const SQLHSTMT statement = statementHandle(query);
        if (!statement) throw DbError(QStringLiteral("ODBC deyim tanıtıcısı alınamadı"), 0, false, sql);
        setOdbcQueryTimeout(statement, timeoutSeconds);
        if (!SQL_SUCCEEDED(binding.bind(statement))) failStatement(query, sql);
        if (!query.exec()) failStatement(query, sql);
    }

    // Moves to the next result; false after the last one.
    bool next(QSqlQuery& query, const QString& sql) const {
        if (query.nextResult()) return true;
        if (query.lastError().isValid()) failStatement(query, sql);
        return false;
    }

    static DataSet emptyResult(const QSqlQuery& query) {
        const QSqlRecord record = query.record();
        QStringList names;
        QList<QMetaType> types;
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField field = record.field(i);
            names.append(field.name());
            types.append(odbcColumnType(field.typeID(), field.metaType()));
        }
        return DataSet(names, types);
    }

    // Appends up to `count` rows (all with -1) to `rows`; false when the result ended.
    bool readInto(QSqlQuery& query, DataSet& rows, int count, const QString& sql) const {
        const int columns = rows.columnCount();
        for (int read = 0; count < 0 || read < count; ++read) {
            if (!query.next()) {
                if (query.lastError().isValid()) failStatement(query, sql);
                return false;
            }
            QVariant* cells = rows.appendRow();
            for (int i = 0; i < columns; ++i) cells[i] = odbcConvert(query.value(i), rows.columnType(i));
        }
        return true;
    }

    DataSet readRows(QSqlQuery& query, const QString& sql) const {
        DataSet rows = emptyResult(query);
        readInto(query, rows, -1, sql);
        return rows;
    }
};

namespace {

// A result read from the driver a window at a time (the driver's fetch cache below it).
class SqlServerCursor : public RowSource {
public:
    SqlServerCursor(SqlServerConnection::Impl& d, const QString& sql, const Params& params, int timeoutSeconds)
        : m_d(&d), m_lifetime(d.lifetime), m_query(d.db), m_sql(sql) {
        d.startText(m_query, m_binding, sql, params, timeoutSeconds);
        // Row counts of statements before the SELECT come first as results of their own.
        while (!m_query.isSelect())
            if (!d.next(m_query, sql)) {
                m_atEnd = true;
                return;
            }
        m_columns = SqlServerConnection::Impl::emptyResult(m_query);
    }

    int fetch(DataSet& rows, int count) override {
        if (m_rest) return m_rest->fetch(rows, count);
        if (rows.columnCount() == 0 && rows.rowCount() == 0) rows = m_columns;
        const int before = rows.rowCount();
        if (!m_atEnd && !impl().readInto(m_query, rows, count, m_sql)) finish();
        m_read += rows.rowCount() - before;
        return rows.rowCount() - before;
    }

    bool atEnd() const override { return m_rest ? m_rest->atEnd() : m_atEnd; }

    int rowCount() override {
        if (!m_rest && !m_atEnd) {
            DataSet rest = m_columns;
            fetch(rest, -1);
            m_rest = std::make_unique<DataSetRowSource>(rest);
        }
        return m_read;
    }

private:
    SqlServerConnection::Impl& impl() const {
        if (m_lifetime.expired()) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"), 0, true, m_sql);
        return *m_d;
    }

    // The rest of the batch is stepped through, so that an error after the rows is not lost,
    // and the connection is free for the next statement.
    void finish() {
        m_atEnd = true;
        while (impl().next(m_query, m_sql)) {
        }
        m_query.finish();
    }

    SqlServerConnection::Impl* m_d;
    std::weak_ptr<int> m_lifetime;
    OdbcBinding m_binding;  // outlives the statement that points into it
    QSqlQuery m_query;
    QString m_sql;
    DataSet m_columns;
    bool m_atEnd = false;
    int m_read = 0;
    std::unique_ptr<DataSetRowSource> m_rest;
};

}  // namespace

SqlServerConnection::SqlServerConnection(SqlServerOptions options) : d(new Impl) {
    d->options = std::move(options);
    d->name = QStringLiteral("tesvira-sqlserver-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

SqlServerConnection::~SqlServerConnection() {
    close();
    if (d->db.isValid()) {
        d->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
    }
}

void SqlServerConnection::open(const QString& connectionString) {
    close();
    const OdbcConnectInfo info = odbcConnectInfo(connectionString, d->options.odbcDriver);
    if (!d->db.isValid()) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            throw DbError(QStringLiteral("Qt ODBC sürücüsü (QODBC) yüklü değil"), 0, true);
        d->db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), d->name);
    }
    // Everything travels in the connection string, braced our way; Qt would append the
    // user and password unescaped.
    d->db.setUserName(QString());
    d->db.setPassword(QString());
    d->db.setDatabaseName(info.connectionString);
    d->db.setConnectOptions(QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=%1")
                                .arg(info.loginTimeout));
    const bool opened = d->db.open();
    // The text holds the password; it is not needed once the driver has it.
    d->db.setDatabaseName(QString());
    if (!opened) {
        const QSqlError e = d->db.lastError();
        throw odbcOpenError(e.databaseText().isEmpty() ? e.driverText() : e.databaseText(),
                            e.nativeErrorCode(), info.password);
    }
}

void SqlServerConnection::close() {
    d->inTransaction = false;
    if (d->db.isValid() && d->db.isOpen()) d->db.close();
}

bool SqlServerConnection::isOpen() const { return d->db.isValid() && d->db.isOpen(); }

DataSet SqlServerConnection::query(const QString& sql, const Params& params, int timeoutSeconds) {
    OdbcBinding binding;  // outlives the statement that points into it
    QSqlQuery query(d->db);
    d->startText(query, binding, sql, params, timeoutSeconds);
    // Row counts of statements before the SELECT come first as results of their own.
    while (!query.isSelect())
        if (!d->next(query, sql)) return DataSet();
    return d->readRows(query, sql);
}

std::unique_ptr<RowSource> SqlServerConnection::openCursor(const QString& sql, const Params& params,
                                                           int timeoutSeconds) {
    return std::make_unique<SqlServerCursor>(*d, sql, params, timeoutSeconds);
}

int SqlServerConnection::execute(const QString& sql, const Params& params, int timeoutSeconds) {
    OdbcBinding binding;  // outlives the statement that points into it
    QSqlQuery query(d->db);
    d->startText(query, binding, sql, params, timeoutSeconds);
    // Every result is stepped through, so that an error after the first one is not lost;
    // the count is that of the first statement that reports one.
    int affected = -1;
    do {
        if (!query.isSelect() && affected < 0) affected = query.numRowsAffected();
    } while (d->next(query, sql));
    return affected < 0 ? 0 : affected;
}

DataSet SqlServerConnection::callProcedure(ProcedureCommand& command, int timeoutSeconds) {
    d->requireOpen();
    const QString text = odbcCallText(command.name(), command.params().size());
    OdbcBinding binding;  // outlives the statement that points into it
    for (const ProcedureParam& p : command.params()) binding.addProcedureParam(p);
    QSqlQuery query(d->db);
    d->start(query, binding, text, command.name(), timeoutSeconds);
    DataSet rows;
    bool haveRows = false;
    do {
        if (query.isSelect() && !haveRows) {
            rows = d->readRows(query, command.name());
            haveRows = true;
        }
    } while (d->next(query, command.name()));
    // The server sends output values after the last result; only now are they in place.
    QList<ProcedureParam>& params = command.params();
    for (qsizetype i = 0; i < params.size(); ++i)
        if (params[i].direction != ParamDirection::Input) params[i].value = binding.value(i);
    return rows;
}

void SqlServerConnection::begin() {
    d->requireOpen();
    if (d->inTransaction) throw DbError(QStringLiteral("Açık bir işlem zaten var"));
    if (!d->db.transaction()) d->failConnection();
    d->inTransaction = true;
}

void SqlServerConnection::commit() {
    if (!d->inTransaction) throw DbError(QStringLiteral("Onaylanacak açık işlem yok"));
    d->requireOpen();
    // A failed commit leaves the transaction open for the caller's rollback.
    if (!d->db.commit()) d->failConnection();
    d->inTransaction = false;
}

void SqlServerConnection::rollback() {
    if (!d->inTransaction) return;
    d->inTransaction = false;
    if (!isOpen()) return;
    if (d->db.rollback()) return;
    // The driver stays in manual-commit mode after a failed rollback; closing the
    // connection makes the server discard the work instead of a later statement
    // committing it.
    DbError error(QString(), 0, true);
    try {
        d->failConnection();
    } catch (const DbError& e) {
        error = e.retold(e.message(), true, e.statement());
    }
    close();
    throw error;
}

bool SqlServerConnection::inTransaction() const { return d->inTransaction; }

void SqlServerConnection::savepoint(const QString& name) {
    requirePlainName(name);
    if (!d->inTransaction) throw DbError(QStringLiteral("Kayıt noktası için açık işlem yok"));
    execute(QStringLiteral("SAVE TRANSACTION ") + name);
}

void SqlServerConnection::rollbackToSavepoint(const QString& name) {
    requirePlainName(name);
    if (!d->inTransaction) return;
    // Undoes back to the mark and keeps the transaction open; the server has no release.
    execute(QStringLiteral("ROLLBACK TRANSACTION ") + name);
}

void SqlServerConnection::releaseSavepoint(const QString& name) {
    requirePlainName(name);
    if (!d->inTransaction) throw DbError(QStringLiteral("Onaylanacak açık işlem yok"));
}

}  // namespace db
