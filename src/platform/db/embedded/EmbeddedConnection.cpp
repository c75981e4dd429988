#include "EmbeddedConnection.h"

#include "ConnectionRegistry.h"
#include "DatabaseCreator.h"
#include "EmbeddedFaults.h"
#include "FileSoundness.h"
#include "ProcedureFile.h"
#include "ProcedureValues.h"
#include "SqliteFunctions.h"
#include "SqliteStatements.h"
#include "SqliteValues.h"
#include "TsqlRewriter.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFileError.h"
#include "platform/files/OwnerOnly.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

const QString kBuiltinProcedures = QStringLiteral(":/server/procedures");

// Result of stepping one statement.
struct Outcome {
    // True for a statement that yields columns even when its rows were not collected, so `rows`
    // may be empty beside it.
    bool hasColumns = false;
    DataSet rows;
    qint64 changes = 0;
};

// Codes of a failed operation on the file, where the system's reason means something.
bool isFileErrorCode(int rc) {
    // The low byte is the primary code; the bits above it tell extended codes apart. 266 (a failed
    // read) & 0xff gives 10, which is SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_PERM: return true;
    default: return false;
    }
}

}  // namespace

struct EmbeddedConnection::Impl {
    EmbeddedOptions options;
    // Cursors hold it weakly: a cursor read after its connection is gone fails cleanly.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    sqlite3* db = nullptr;
    std::unique_ptr<StatementCache> statements;
    TsqlRewriter rewriter;
    const ProcedureCatalog* procedures = nullptr;
    ConnectionRegistry registry;
    QString applicationName;
    QString catalog;
    QString userId;
    // An outdated demo file is made anew once per open, never in a loop.
    bool remade = false;

    // The running call's time-out, checked by the progress handler.
    Clock::time_point deadline;
    // `deadline` counts only while this is set; a time-out of 0 leaves it false and the call may
    // run without end.
    bool timed = false;
    int callDepth = 0;
    // Number of procedure savepoints now open. It goes into their names, so that one procedure
    // inside another would get a name of its own.
    int savepoints = 0;

    ~Impl() { close(); }

    // SQLite calls this while a statement runs. A non-zero answer makes the statement stop with
    // SQLITE_INTERRUPT, which step() then throws as an error.
    static int progress(void* self) {
        auto* d = static_cast<Impl*>(self);
        return d->timed && Clock::now() > d->deadline ? 1 : 0;
    }

    [[noreturn]] void failOpen(const QString& message, int rc) {
        // The system's reason (no permission, no space) says more than SQLite's "unable to open".
        const int os = db && isFileErrorCode(rc) ? sqlite3_system_errno(db) : 0;
        const QString reason =
            os != 0 ? QStringLiteral("%1 (%2)").arg(message, QString::fromStdString(std::system_category().message(os)))
                    : message;
        close();
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            throw DatabaseFileError(DatabaseFileError::Problem::Damaged, options.databaseFile, reason, rc);
        throw DbError(QStringLiteral("%1: %2").arg(options.databaseFile, reason), rc, true);
    }

    // A failed statement that concerns the file itself (damaged, unreadable, full) names
    // the file, so that the error log tells which one.
    DbError withFile(const DbError& e, const QString& statement) const {
        switch (e.code() & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_READONLY:
            if (!e.message().startsWith(options.databaseFile))
                return e.retold(QStringLiteral("%1: %2").arg(options.databaseFile, e.message()),
                                e.isConnectionFailure(), statement);
            break;
        default:
            break;
        }
        return e.retold(e.message(), e.isConnectionFailure(), statement);
    }

    void pragma(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            // The text is copied before sqlite3_free() releases it, and failOpen() comes last
            // because it does not return.
            const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
            sqlite3_free(error);
            failOpen(message, rc);
        }
    }

    void open(const QString& connectionString) {
        close();
        const ConnectionString cs(connectionString);
        applicationName = cs.value(QStringLiteral("Application Name"));
        catalog = cs.value(QStringLiteral("Initial Catalog"));
        userId = cs.value(QStringLiteral("User ID"));
        const QString& file = options.databaseFile;
        if (file.isEmpty()) throw DbError(QStringLiteral("Veritabanı dosyası belirtilmemiş"), SQLITE_CANTOPEN, true);
        EmbeddedFaults::check(file);

        procedures = &ProcedureCatalog::forFolder(
            options.procedureFolder.isEmpty() ? kBuiltinProcedures : options.procedureFolder);
        const bool scratch = options.whenMissing == EmbeddedOptions::WhenMissing::CreateEmpty;
        bool created = false;
        if (!QFileInfo::exists(file)) {
            switch (options.whenMissing) {
            case EmbeddedOptions::WhenMissing::Refuse:
                throw DatabaseFileError(DatabaseFileError::Problem::Missing, file,
                                        QStringLiteral("the database file does not exist"), SQLITE_CANTOPEN);
            case EmbeddedOptions::WhenMissing::CreateDemo:
                createDatabase(file, options.demoStockRows);
                break;
            case EmbeddedOptions::WhenMissing::CreateEmpty:
                created = true;
                break;
            }
        } else {
            removeStaleCreationFiles(file);
            // SQLite takes an empty or foreign file for a new database and writes its own
            // header into it: look first (a read of the header, nothing more).
            if (const QString problem = databaseHeaderProblem(file); !problem.isEmpty())
                throw DatabaseFileError(DatabaseFileError::Problem::Damaged, file, problem, SQLITE_NOTADB);
        }

        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (created ? SQLITE_OPEN_CREATE : 0),
                                       nullptr);
        if (rc != SQLITE_OK)
            failOpen(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), rc);
        sqlite3_extended_result_codes(db, 1);
        const QString canonical = QFileInfo(file).canonicalFilePath();
        const bool checked = checkedBefore(canonical, false);
        // Before the log mode below writes to it: a file without tables is no server's, and
        // one made for other server objects would fail in whatever screen needs them.
        if (!checked && !scratch) {
            schemaCheck();
            QString reason;
            try {
                reason = outdatedDatabaseReason(db);
            } catch (const DbError& e) {
                failOpen(e.message(), e.code());
            }
            if (!reason.isEmpty()) {
                // Whoever may have a demo made may have an outdated demo made anew; the old
                // file is kept beside it.
                if (options.whenMissing != EmbeddedOptions::WhenMissing::CreateDemo || remade) {
                    close();
                    throw DatabaseFileError(DatabaseFileError::Problem::Outdated, file, reason, SQLITE_SCHEMA);
                }
                sqlite3_close_v2(db);
                db = nullptr;
                setAsideOutdatedDatabase(file);
                remade = true;
                open(connectionString);
                remade = false;
                return;
            }
        }
        // The first read of the header tells whether this is a database at all.
        pragma("PRAGMA journal_mode=WAL");
        pragma("PRAGMA synchronous=NORMAL");
        pragma("PRAGMA foreign_keys=ON");
        pragma("PRAGMA temp_store=MEMORY");
        pragma("PRAGMA cache_size=-16384");
        pragma("PRAGMA mmap_size=268435456");
        if (created) files::restrictToOwner(file);
        registerSqliteFunctions(db, &applicationName);
        if (!checked) {
            // The check reads the whole file: it runs on a new file, after a program ended
            // without closing it, and when it changed while no program had it open.
            if (scratch || !knownSound(db, file)) quickCheck();
            // A scratch database is not the server's: it is checked again when opened as one.
            if (!scratch) checkedBefore(canonical, true);
        }
        // From here on only the last clean close vouches for the file again.
        if (!scratch) QFile::remove(cleanCloseRecordPath(file));
        sqlite3_progress_handler(db, 1000, &Impl::progress, this);
        statements = std::make_unique<StatementCache>(db);
        registry = ConnectionRegistry(options.statementCountInterval);
        registry.enter(db, applicationName, catalog);
    }

    void quickCheck() {
        noteIntegrityCheck();
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
        QString result;
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) failOpen(error, rc);
        if (result != QLatin1String("ok"))
            failOpen(QStringLiteral("integrity check failed: %1").arg(result), SQLITE_CORRUPT);
    }

    // A database without tables (an empty file SQLite took for a new one, a file emptied)
    // would fail later with "no such table" in whatever screen came first.
    void schemaCheck() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' LIMIT 1", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE) failOpen(QStringLiteral("the database is empty: it has no tables"), SQLITE_NOTADB);
        if (rc != SQLITE_ROW) failOpen(error, rc);
    }

    void close() {
        statements.reset();
        if (db) {
            // Closing rolls back an open transaction; the row must not go back with it.
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            const bool last = registry.leave(db);
            // The last connection's close folds the log into the file; the record follows it.
            const bool closed = sqlite3_close_v2(db) == SQLITE_OK;
            if (last && closed && options.whenMissing != EmbeddedOptions::WhenMissing::CreateEmpty)
                recordCleanClose(options.databaseFile);
        }
        db = nullptr;
        savepoints = 0;
    }

    // Guards one public call: the connection must be open and its file still there; the
    // outermost call sets the time-out.
    class Call {
    public:
        // `counted`: a statement of the program, which the connection registry counts.
        Call(Impl& d, int timeoutSeconds, bool counted = false) : m_d(d) {
            if (!d.db)
                throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"),
                              SQLITE_MISUSE, true);
            EmbeddedFaults::check(d.options.databaseFile);
            int moved = 0;
            if (sqlite3_file_control(d.db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
                d.failOpen(QStringLiteral("the database file has been removed or moved"), SQLITE_CANTOPEN);
            if (d.callDepth++ == 0) {
                if (counted) d.registry.countStatement(d.db);
                d.timed = timeoutSeconds > 0;
                d.deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
                // A lock is waited for briefly; the time-out is for the statement's own work.
                const int lockWaitMs = int(kEmbeddedLockWait.count());
                sqlite3_busy_timeout(d.db, timeoutSeconds > 0 ? std::min(timeoutSeconds * 1000, lockWaitMs)
                                                              : lockWaitMs);
            }
        }
        ~Call() {
            if (--m_d.callDepth == 0) m_d.timed = false;
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Impl& m_d;
    };

    // `rowHint` is the row count of the statement's last run, to size the result at once.
    Outcome step(sqlite3_stmt* st, const QString& text, bool collect, int* rowHint = nullptr) {
        Outcome out;
        const int columns = sqlite3_column_count(st);
        const sqlite3_int64 before = sqlite3_total_changes64(db);
        int rc;
        if (columns > 0 && collect) {
            out.hasColumns = true;
            QStringList names;
            QList<QMetaType> types;
            QList<DataSet::StoredAs> stored;
            std::vector<ColumnReader> readers;
            readers.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                names.append(QString::fromUtf8(sqlite3_column_name(st, c)));
                const ColumnKind kind = columnKindForDeclaredType(sqlite3_column_decltype(st, c));
                readers.emplace_back(kind);
                types.append(metaTypeOf(kind));
                stored.append(storedAsOf(kind));
            }
            // Each column keeps its values as their own type: no QVariant per cell.
            DataSet rows(names, types);
            rows.storeColumnsAs(stored);
            if (rowHint) rows.reserveRows(*rowHint);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                rows.appendTypedRow();
                for (int c = 0; c < columns; ++c) readers[size_t(c)].readInto(st, c, rows);
            }
            if (rowHint) *rowHint = rows.rowCount();
            if (rc != SQLITE_DONE) throwSqliteError(db, rc, text);
            // Expression columns take the type of their first value.
            for (int c = 0; c < columns; ++c) {
                if (types[c].isValid()) continue;
                for (int r = 0; r < rows.rowCount(); ++r) {
                    const QVariant v = rows.value(r, c);
                    if (v.isValid()) {
                        rows.setColumnType(c, v.metaType());
                        break;
                    }
                }
            }
            out.rows = rows;
        } else {
            out.hasColumns = columns > 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) throwSqliteError(db, rc, text);
        }
        if (sqlite3_total_changes64(db) != before) out.changes = sqlite3_changes64(db);
        return out;
    }

    // A statement of the program: :NAME parameters from `params`, '?' by position.
    Outcome runSql(const QString& sql, const Params& params, bool collect) {
        // The lease is held until step() has returned; the rows are read out into the DataSet by
        // then, so nothing in the result refers to the statement.
        StatementCache::Lease lease = statements->acquire(sql);
        sqlite3_stmt* st = lease.get();
        const int count = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(st, i);
            QVariant value;
            if (!name) {
                // SQLite counts parameters from 1 and Params from 0, and named ones count too: in
                // "A = :X AND B = ?" the '?' has i = 2 and takes valueAt(1).
                if (i - 1 < params.size()) value = params.valueAt(i - 1);
            } else {
                // name + 1 skips the leading ':'. A name that is not in `params` raises no error
                // here, unlike in a procedure body; bindValue() then gets an invalid QVariant.
                const qsizetype k = params.indexOf(QString::fromUtf8(name + 1));
                if (k >= 0) value = params.valueAt(k);
            }
            const int rc = bindValue(st, i, value);
            if (rc != SQLITE_OK) throwSqliteError(db, rc, sql);
        }
        return step(st, sql, collect, lease.rowHint());
    }

    void runPlain(const QString& sql) { runSql(sql, {}, false); }

    [[noreturn]] void unknownProcedure(const QString& name, const QString& text) {
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name), 0, false, text);
    }

    const ProcedureDefinition& procedure(const QString& name, const QString& text) {
        const ProcedureDefinition* def = nullptr;
        try {
            def = procedures->find(name);
        } catch (const DbError& e) {
            throw e.retold(e.message(), false, text);
        }
        if (!def) unknownProcedure(name, text);
        return *def;
    }

    // What a procedure run does with the statements of a windowed body.
    enum class Part { Whole, Window, RowCount };

    // Runs a procedure body in a savepoint. `values` holds one value per declared
    // parameter and receives what the body assigns to "@X" columns. `Whole` runs every
    // statement but the row count's; `Window` the same, its result statement for `window`;
    // `RowCount` the preparing statements and the row count's, whose value it returns in
    // `*count`.
    DataSet runProcedure(const ProcedureDefinition& def, QList<QVariant>& values, const QString& callText,
                         qint64* changes, Part part = Part::Whole, const Window& window = {}, qint64* count = nullptr) {
        const QString savepoint = QStringLiteral("tesvira_proc_%1").arg(++savepoints);
        runPlain(QStringLiteral("SAVEPOINT ") + savepoint);
        DataSet result;
        try {
            const int last = int(def.statements.size()) - 1;
            for (int i = 0; i <= last; ++i) {
                const bool rowCount = i == def.rowCountStatement;
                // The count runs on its own; the result is not read for it.
                if (rowCount ? part != Part::RowCount : part == Part::RowCount && i == last) continue;
                const Outcome o = runBodyStatement(def, def.statements[i], values, callText, window);
                if (changes) *changes += o.changes;
                if (rowCount) {
                    if (count) *count = o.rows.rowCount() > 0 ? o.rows.value(0, 0).toLongLong() : 0;
                    continue;
                }
                if (o.hasColumns) takeRows(def, o.rows, values, callText, &result);
            }
        } catch (...) {
            timed = false;  // the clean-up must not be interrupted as well
            try {
                runPlain(QStringLiteral("ROLLBACK TO ") + savepoint);
                runPlain(QStringLiteral("RELEASE ") + savepoint);
            } catch (const DbError&) {
                // The whole transaction is already gone when SQLite rolled it back itself.
            }
            --savepoints;
            throw;
        }
        runPlain(QStringLiteral("RELEASE ") + savepoint);
        --savepoints;
        return result;
    }

    Outcome runBodyStatement(const ProcedureDefinition& def, const QString& statement, const QList<QVariant>& values,
                             const QString& callText, const Window& window = {}) {
        const QString where = callText + QLatin1Char('\n') + statement;
        try {
            StatementCache::Lease lease = statements->acquire(statement);
            sqlite3_stmt* st = lease.get();
            const int count = sqlite3_bind_parameter_count(st);
            for (int i = 1; i <= count; ++i) {
                const char* name = sqlite3_bind_parameter_name(st, i);
                const int k = name ? def.parameterIndex(QString::fromUtf8(name + 1)) : -1;
                QVariant windowValue;
                if (k < 0 && !(name && isWindowParameter(name, window, &windowValue)))
                    throw DbError(QStringLiteral("Must declare the scalar variable \"%1\".")
                                      .arg(QString::fromUtf8(name ? name : "?")),
                                  0, false, where);
                const int rc = bindValue(st, i, k < 0 ? windowValue : values.at(k));
                if (rc != SQLITE_OK) throwSqliteError(db, rc, where);
            }
            return step(st, where, true, lease.rowHint());
        } catch (const DbError& e) {
            throw withFile(e, where);
        }
    }

    // "@X" columns set outputs from the first row; the other columns are a result set.
    void takeRows(const ProcedureDefinition& def, const DataSet& rows, QList<QVariant>& values,
                  const QString& callText, DataSet* result) {
        // With columns "@TOTAL" and CODE over 3 rows, TOTAL takes the value of the first row and
        // the result set is CODE alone with 3 rows.
        QList<int> kept;
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QString name = rows.columnName(c);
            if (!isOutputColumn(name)) {
                kept.append(c);
                continue;
            }
            const int k = def.parameterIndex(name);
            if (k < 0)
                throw DbError(QStringLiteral("%1 is not a parameter for procedure %2.").arg(name, def.name),
                              0, false, callText);
            // No row leaves the parameter as it was, so its default or the caller's input survives
            // a SELECT that finds nothing.
            if (rows.rowCount() > 0) values[k] = rows.value(0, c);
        }
        // A statement that only assigns parameters must not wipe the result set of an earlier one.
        if (kept.isEmpty()) return;
        if (kept.size() == rows.columnCount()) {
            *result = rows;
            return;
        }
        QStringList names;
        QList<QMetaType> types;
        for (int c : kept) {
            names.append(rows.columnName(c));
            types.append(rows.columnType(c));
        }
        DataSet trimmed(names, types);
        trimmed.reserveRows(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            QVariant* cells = trimmed.appendRow();
            for (int i = 0; i < kept.size(); ++i) cells[i] = rows.value(r, kept[i]);
        }
        *result = trimmed;
    }

    // One value per declared parameter, in header order. A parameter that has no default starts as
    // null, and a call that leaves it out runs with that null.
    QList<QVariant> initialValues(const ProcedureDefinition& def) {
        QList<QVariant> values;
        for (const ProcedureParameter& p : def.parameters)
            values.append(p.hasDefault ? p.defaultValue : QVariant());
        return values;
    }

    [[noreturn]] void tooManyArguments(const ProcedureDefinition& def, const QString& text) {
        throw DbError(QStringLiteral("Procedure or function %1 has too many arguments.")
                          .arg(def.name),
                      0, false, text);
    }

    // EXEC text: arguments by position onto the declared parameters; a call written with
    // none takes the bound parameters in bind order.
    QList<QVariant> callValues(const ProcedureDefinition& def, const TranslatedStatement& call, const Params& params,
                               const QString& text) {
        QList<QVariant> values = initialValues(def);
        if (call.arguments.isEmpty()) {
            if (params.size() > def.parameters.size()) tooManyArguments(def, text);
            for (int i = 0; i < params.size(); ++i)
                values[i] = coerceInput(params.valueAt(i), def.parameters[i].type);
        }
        for (int i = 0; i < call.arguments.size(); ++i) {
            const ProcedureArgument& a = call.arguments[i];
            int k = i;
            if (!a.target.isEmpty()) {
                k = def.parameterIndex(a.target);
                if (k < 0)
                    throw DbError(QStringLiteral("@%1 is not a parameter for procedure %2.")
                                      .arg(a.target, def.name),
                                  0, false, text);
            } else if (k >= def.parameters.size()) {
                tooManyArguments(def, text);
            }
            const QVariant v = a.placeholder.isEmpty() ? a.literal : params.value(a.placeholder);
            values[k] = coerceInput(v, def.parameters[k].type);
        }
        return values;
    }

    DataSet exec(const TranslatedStatement& call, const Params& params, const QString& text, qint64* changes) {
        const ProcedureDefinition& def = procedure(call.procedure, text);
        QList<QVariant> values = callValues(def, call, params, text);
        return runProcedure(def, values, text, changes);
    }

    // Runs the statements of one text in order, with the same `params` for each. Changes add up
    // over all of them, while the last statement with columns supplies the result. No transaction
    // is opened around them here, so an error leaves earlier ones in place unless the caller began
    // one.
    DataSet runText(const QString& sql, const Params& params, bool collect, qint64* changes) {
        const QList<TranslatedStatement> translated = rewriter.rewrite(sql);
        DataSet result;
        for (const TranslatedStatement& t : translated) {
            if (t.kind == TranslatedStatement::Procedure) {
                DataSet rows = exec(t, params, sql, changes);
                // A procedure that returns no result set leaves that of an earlier statement
                // standing.
                if (rows.columnCount() > 0) result = rows;
                continue;
            }
            Outcome o;
            try {
                o = runSql(t.sql, params, collect);
            } catch (const DbError& e) {
                // Name the statement as the program wrote it.
                throw withFile(e, sql);
            }
            if (changes) *changes += o.changes;
            if (o.hasColumns) result = o.rows;
        }
        return result;
    }
};

namespace {

// The rows of a windowed procedure, a window per fetch: each window runs the procedure's
// preparing statements and its result statement for the rows after the last one handed out,
// so nothing stays open between windows (an open read would pin the connection's snapshot).
class ProcedureCursor : public RowSource {
public:
    ProcedureCursor(EmbeddedConnection::Impl& d, const ProcedureDefinition& def, QList<QVariant> values, QString text,
                    int timeoutSeconds)
        : m_d(&d),
          m_lifetime(d.lifetime),
          m_def(def),
          m_values(std::move(values)),
          m_text(std::move(text)),
          m_timeout(timeoutSeconds) {}

    int fetch(DataSet& rows, int count) override {
        if (m_rest) return m_rest->fetch(rows, count);
        return fetchWindow(rows, count);
    }

    bool atEnd() const override { return m_rest ? m_rest->atEnd() : m_atEnd; }

    int rowCount() override {
        if (m_count >= 0) return m_count;
        if (m_def.rowCountStatement < 0) {
            // No count of its own: the rest is read and kept for the following fetches.
            DataSet rest;
            fetchWindow(rest, -1);
            m_count = m_handedOut;
            m_rest = std::make_unique<DataSetRowSource>(rest);
            return m_count;
        }
        EmbeddedConnection::Impl& d = impl();
        EmbeddedConnection::Impl::Call call(d, m_timeout, true);
        QList<QVariant> values = m_values;
        qint64 count = 0;
        // The preparing statements see where the reading is and that no rows are wanted.
        d.runProcedure(m_def, values, m_text, nullptr, EmbeddedConnection::Impl::Part::RowCount, Window{m_after, 0},
                       &count);
        m_count = int(count);
        return m_count;
    }

private:
    int fetchWindow(DataSet& rows, int count) {
        if (m_atEnd && rows.columnCount() > 0) return 0;
        EmbeddedConnection::Impl& d = impl();
        EmbeddedConnection::Impl::Call call(d, m_timeout, true);
        Window window{m_after, m_atEnd ? 0 : count};
        QList<QVariant> values = m_values;
        const DataSet got =
            d.runProcedure(m_def, values, m_text, nullptr, EmbeddedConnection::Impl::Part::Window, window);
        if (rows.columnCount() == 0 && rows.rowCount() == 0)
            rows = got;  // the first window is shared, not copied
        else
            appendRows(rows, got);
        if (m_atEnd) return 0;
        if (count < 0 || got.rowCount() < count) m_atEnd = true;
        if (got.rowCount() > 0) m_after = got.value(got.rowCount() - 1, 0);
        m_handedOut += got.rowCount();
        return got.rowCount();
    }

    EmbeddedConnection::Impl& impl() const {
        if (m_lifetime.expired())
            throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), SQLITE_MISUSE, true,
                          m_text);
        return *m_d;
    }

    EmbeddedConnection::Impl* m_d;
    std::weak_ptr<int> m_lifetime;
    const ProcedureDefinition& m_def;  // the catalogue lives as long as the process
    QList<QVariant> m_values;
    QString m_text;
    int m_timeout;
    QVariant m_after;
    bool m_atEnd = false;
    int m_handedOut = 0;
    int m_count = -1;
    std::unique_ptr<DataSetRowSource> m_rest;
};

}  // namespace

EmbeddedConnection::EmbeddedConnection(EmbeddedOptions options) : d(std::make_unique<Impl>()) {
    d->options = std::move(options);
}

// Defined here because Impl is complete only in this file; destroying it closes the connection.
EmbeddedConnection::~EmbeddedConnection() = default;

void EmbeddedConnection::open(const QString& connectionString) { d->open(connectionString); }

void EmbeddedConnection::close() { d->close(); }

bool EmbeddedConnection::isOpen() const { return d->db != nullptr; }

DataSet EmbeddedConnection::query(const QString& sql, const Params& params, int timeoutSeconds) {
    Impl::Call call(*d, timeoutSeconds, true);
    return d->runText(sql, params, true, nullptr);
}

std::unique_ptr<RowSource> EmbeddedConnection::openCursor(const QString& sql, const Params& params,
                                                          int timeoutSeconds) {
    {
        Impl::Call call(*d, timeoutSeconds);
        const QList<TranslatedStatement> translated = d->rewriter.rewrite(sql);
        if (translated.size() == 1 && translated.first().kind == TranslatedStatement::Procedure) {
            const ProcedureDefinition& def = d->procedure(translated.first().procedure, sql);
            if (def.windowed)
                return std::make_unique<ProcedureCursor>(*d, def, d->callValues(def, translated.first(), params, sql),
                                                         sql, timeoutSeconds);
        }
    }
    return Connection::openCursor(sql, params, timeoutSeconds);
}

int EmbeddedConnection::execute(const QString& sql, const Params& params, int timeoutSeconds) {
    Impl::Call call(*d, timeoutSeconds, true);
    qint64 changes = 0;
    d->runText(sql, params, false, &changes);
    return int(changes);
}

// Parameters are matched by name, whatever their order in the command. Outputs are written back
// only after the body succeeded, so a failed call leaves the command's values as they were.
DataSet EmbeddedConnection::callProcedure(ProcedureCommand& command, int timeoutSeconds) {
    Impl::Call call(*d, timeoutSeconds, true);
    const QString text = QStringLiteral("EXEC ") + command.name();
    const ProcedureDefinition& def = d->procedure(command.name(), text);
    QList<QVariant> values = d->initialValues(def);
    for (const ProcedureParam& p : command.params()) {
        const int k = def.parameterIndex(p.name);
        if (k < 0)
            throw DbError(QStringLiteral("%1 is not a parameter for procedure %2.").arg(p.name, def.name),
                          0, false, text);
        // Outputs go in with their initial value, as the server passes them.
        if (p.value.isValid()) values[k] = coerceInput(p.value, def.parameters[k].type);
    }
    DataSet rows = d->runProcedure(def, values, text, nullptr);
    for (ProcedureParam& p : command.params()) {
        if (p.direction == ParamDirection::Input) continue;
        // No check for -1 is needed: the loop above has already refused each name the procedure
        // does not declare.
        const int k = def.parameterIndex(p.name);
        p.value = convertOutput(values.at(k), p, def.parameters[k].size);
    }
    return rows;
}

void EmbeddedConnection::begin() {
    Impl::Call call(*d, kDefaultTimeout);
    // Take the write lock now: the transfers read, then write, and must not find another
    // writer in between.
    d->runPlain(QStringLiteral("BEGIN IMMEDIATE"));
}

void EmbeddedConnection::commit() {
    Impl::Call call(*d, kDefaultTimeout);
    // Not counted as a statement of the program, like the other transaction calls, since `counted`
    // is left false.
    d->runPlain(QStringLiteral("COMMIT"));
}

void EmbeddedConnection::rollback() {
    Impl::Call call(*d, kDefaultTimeout);
    // After a failed statement SQLite may have rolled back already; nothing is left to undo.
    if (sqlite3_get_autocommit(d->db)) return;
    d->runPlain(QStringLiteral("ROLLBACK"));
}

// SQLite leaves autocommit for a savepoint as well as for BEGIN, so this is also true after
// savepoint() alone.
bool EmbeddedConnection::inTransaction() const { return d->db && !sqlite3_get_autocommit(d->db); }

void EmbeddedConnection::savepoint(const QString& name) {
    // A savepoint name cannot be bound as a parameter and is joined into the SQL text, so it is
    // checked first.
    requirePlainName(name);
    Impl::Call call(*d, kDefaultTimeout);
    d->runPlain(QStringLiteral("SAVEPOINT ") + name);
}

void EmbeddedConnection::rollbackToSavepoint(const QString& name) {
    requirePlainName(name);
    Impl::Call call(*d, kDefaultTimeout);
    // SQLite may have rolled back the whole transaction after a failed statement.
    if (sqlite3_get_autocommit(d->db)) return;
    d->runPlain(QStringLiteral("ROLLBACK TO ") + name);
    // The savepoint outlives ROLLBACK TO; releasing it ends it, so a further rollback to the same
    // name needs a new savepoint() first.
    d->runPlain(QStringLiteral("RELEASE ") + name);
}

void EmbeddedConnection::releaseSavepoint(const QString& name) {
    requirePlainName(name);
    Impl::Call call(*d, kDefaultTimeout);
    d->runPlain(QStringLiteral("RELEASE ") + name);
}

const EmbeddedOptions& EmbeddedConnection::options() const { return d->options; }

}  // namespace db
