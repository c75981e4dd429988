#include "DatabaseCreator.h"

#include "SqlScript.h"
#include "SqliteFunctions.h"
#include "SqliteStatements.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryFile>
#include <sqlite3.h>

namespace db {

namespace {

class Handle {
public:
    explicit Handle(const QString& path) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QStringLiteral("%1: %2").arg(
                path, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw DbError(message, rc, true);
        }
        sqlite3_extended_result_codes(m_db, 1);
    }
    ~Handle() { close(); }
    void close() {
        if (m_db) sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

void run(sqlite3* db, const QString& sql, int stockRows, const QString& script) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr);
    if (rc == SQLITE_OK && st) {
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
            const char* name = sqlite3_bind_parameter_name(st, i);
            if (name && qstricmp(name + 1, "STOK_ADET") == 0) sqlite3_bind_int(st, i, stockRows);
        }
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        throw DbError(QStringLiteral("%1: %2").arg(script, message), rc, false, sql);
    }
    sqlite3_finalize(st);
}

QStringList scripts(const QString& root, const char* folder) {
    const QDir dir(root + QLatin1Char('/') + QLatin1String(folder));
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.append(dir.filePath(name));
    return out;
}

void removeSidecars(const QString& path) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

void createDatabase(const QString& file, int demoStockRows, const QString& root) {
    // Connections of one process that find the file missing together build it once.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (QFileInfo::exists(file)) return;

    const QFileInfo target(file);
    if (!QDir().mkpath(target.absolutePath()))
        throw DbError(QStringLiteral("%1: cannot create the folder").arg(file), SQLITE_CANTOPEN, true);
    QTemporaryFile temp(target.absoluteFilePath() + QStringLiteral(".XXXXXX.creating"));
    if (!temp.open())
        throw DbError(QStringLiteral("%1: %2").arg(file, temp.errorString()), SQLITE_CANTOPEN, true);
    const QString tempPath = temp.fileName();
    temp.close();

    const int stockRows = demoStockRows > 0 ? demoStockRows : kDefaultDemoStockRows;
    try {
        Handle handle(tempPath);
        sqlite3* db = handle.get();
        static const QString applicationName = QStringLiteral("create");
        registerSqliteFunctions(db, &applicationName);
        // Nothing to protect until the file is complete: a failure throws it away.
        run(db, QStringLiteral("PRAGMA journal_mode=MEMORY"), stockRows, file);
        run(db, QStringLiteral("PRAGMA synchronous=OFF"), stockRows, file);
        run(db, QStringLiteral("PRAGMA foreign_keys=ON"), stockRows, file);
        run(db, QStringLiteral("BEGIN"), stockRows, file);
        for (const char* folder : {"schema", "demo"}) {
            for (const QString& script : scripts(root, folder)) {
                QFile f(script);
                if (!f.open(QIODevice::ReadOnly))
                    throw DbError(QStringLiteral("%1: %2").arg(script, f.errorString()));
                for (const QString& statement : splitSqlStatements(QString::fromUtf8(f.readAll())))
                    run(db, statement, stockRows, script);
            }
        }
        run(db, QStringLiteral("COMMIT"), stockRows, file);
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"), stockRows, file);
        handle.close();
    } catch (...) {
        removeSidecars(tempPath);
        throw;  // the temporary file goes with `temp`
    }
    removeSidecars(tempPath);
    if (!temp.rename(file)) {
        if (QFileInfo::exists(file)) return;  // another process was quicker
        throw DbError(QStringLiteral("%1: %2").arg(file, temp.errorString()), SQLITE_CANTOPEN, true);
    }
    temp.setAutoRemove(false);
}

}  // namespace db
