#include "DatabaseCreator.h"

#include "SqlScript.h"
#include "SqliteFunctions.h"
#include "SqliteStatements.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlLexer.h"
#include "platform/files/OwnerOnly.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <system_error>

namespace db {

namespace {

// SQLite's message for a failed call, with the system's reason when a file operation failed.
QString sqliteMessage(sqlite3* db, int rc) {
    // SQLite leaves no handle when it cannot allocate one, and then only the code can be turned
    // into text.
    QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Extended codes keep the primary code in the low byte: 1034 & 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    const bool fileError = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
                           primary == SQLITE_FULL || primary == SQLITE_PERM;
    const int os = db && fileError ? sqlite3_system_errno(db) : 0;
    if (os != 0) message += QStringLiteral(" (%1)").arg(QString::fromStdString(std::system_category().message(os)));
    return message;
}

// Owns one SQLite connection and closes it on leaving the scope, also when an exception passes
// through.
class Handle {
public:
    explicit Handle(const QString& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : m_path(path) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QStringLiteral("%1: %2").arg(path, sqliteMessage(m_db, rc));
            // SQLite can hand out a handle even when opening fails. The destructor does not run
            // for a constructor that throws, so it is closed here, after the message has been read
            // from it.
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw DbError(message, rc, true);
        }
        sqlite3_extended_result_codes(m_db, 1);
    }
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // Clearing the pointer lets the destructor run after an explicit close without closing twice.
    void close() {
        if (m_db) sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    sqlite3* get() const { return m_db; }

    // The first column of each row of a statement; throws DbError naming the file.
    QStringList column(const char* sql) const {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        QStringList out;
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        // The message is read before the finalize and the throw, while the failed step is still
        // the connection's latest call.
        const QString message = rc == SQLITE_OK ? QString() : sqliteMessage(m_db, rc);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) throw DbError(QStringLiteral("%1: %2").arg(m_path, message), rc, true);
        return out;
    }

private:
    QString m_path;
    sqlite3* m_db = nullptr;
};

void run(sqlite3* db, const QString& sql, int stockRows, const QString& script) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr);
    if (rc == SQLITE_OK && st) {
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
            const char* name = sqlite3_bind_parameter_name(st, i);
            // The first character of the name is its prefix (:, @ or $) and is skipped; case does
            // not matter. Other parameters stay unbound, which SQLite reads as NULL.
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

// Sorted by file name, so the names of the scripts decide the order in which they run. A missing
// folder gives an empty list.
QStringList scripts(const QString& root, const char* folder) {
    const QDir dir(root + QLatin1Char('/') + QLatin1String(folder));
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.append(dir.filePath(name));
    return out;
}

// demo_picture('banner1.jpg'): a picture file of the demo folder as a blob, so demo rows
// carry real pictures without hex in the scripts. Only while a database is created, and only
// plain names inside that folder.
void demoPicture(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* root = static_cast<const QString*>(sqlite3_user_data(ctx));
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+\\.(jpg|png)$"));
    QFile f(*root + QStringLiteral("/demo/pictures/") + name);
    if (!plain.match(name).hasMatch() || !f.open(QIODevice::ReadOnly)) {
        sqlite3_result_error(ctx, "demo_picture: no such picture", -1);
        return;
    }
    const QByteArray bytes = f.readAll();
    sqlite3_result_blob64(ctx, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
}

// Best effort: a file that is absent or cannot be removed is passed over, unlike in
// removeStaleSidecars, which throws.
void removeSidecars(const QString& path) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

// The side files of a database that is no more: replayed onto a new file of the same name
// they would bring back what was written before it was deleted.
void removeStaleSidecars(const QString& file) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        QFile side(file + QLatin1String(suffix));
        if (side.exists() && !side.remove())
            throw DbError(QStringLiteral("%1: the old %2 file cannot be removed: %3")
                              .arg(file, QLatin1String(suffix + 1), side.errorString()),
                          SQLITE_CANTOPEN, true);
    }
}

// "<name>.XXXXXX.creating" as QTemporaryFile names them, and their side files.
QStringList creationFiles(const QString& file) {
    const QFileInfo target(file);
    const QDir dir = target.absoluteDir();
    // For shop.db this matches shop.db.a1B2c3.creating and shop.db.a1B2c3.creating-wal. It does
    // not match the lock file shop.db.creating-lock, although the wider filter below lets that
    // name through, so the clean-up does not delete the lock it runs under.
    const QRegularExpression pattern(QStringLiteral("^%1\\.[A-Za-z0-9]+\\.creating(-journal|-wal|-shm)?$")
                                         .arg(QRegularExpression::escape(target.fileName())));
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("*.creating*")}, QDir::Files | QDir::Hidden))
        if (pattern.match(name).hasMatch()) out.append(dir.filePath(name));
    return out;
}

void removeCreationFiles(const QString& file) {
    for (const QString& path : creationFiles(file)) QFile::remove(path);
}

// Names of the tables the schema scripts create, found by looking for CREATE followed directly by
// TABLE. Blanks and comments are dropped first so that the words are neighbours, and the same
// words inside a string literal do not count.
QStringList schemaTables(const QString& root) {
    QStringList tables;
    for (const QString& script : scripts(root, "schema")) {
        QFile f(script);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("%1: %2").arg(script, f.errorString()));
        QList<SqlToken> tokens;
        for (const SqlToken& t : tokenizeSql(QString::fromUtf8(f.readAll())))
            if (t.kind != SqlToken::Whitespace && t.kind != SqlToken::Comment) tokens.append(t);
        for (qsizetype i = 0; i + 2 < tokens.size(); ++i) {
            if (!tokens[i].isWord(QLatin1StringView("CREATE")) || !tokens[i + 1].isWord(QLatin1StringView("TABLE")))
                continue;
            // In CREATE TABLE IF NOT EXISTS T ( the index starts at 2, on IF, and moves by 3 to T
            // at 5. The bounds check keeps the name itself inside the list.
            qsizetype k = i + 2;
            if (k + 3 < tokens.size() && tokens[k].isWord(QLatin1StringView("IF")) &&
                tokens[k + 1].isWord(QLatin1StringView("NOT")) && tokens[k + 2].isWord(QLatin1StringView("EXISTS")))
                k += 3;
            QString name = tokens[k].text;
            // Takes off the quotes or brackets, since sqlite_schema lists names without them.
            if (tokens[k].kind == SqlToken::QuotedName) name = name.mid(1, name.size() - 2);
            tables.append(name);
        }
    }
    return tables;
}

}  // namespace

void createDatabase(const QString& file, int demoStockRows, const QString& root) {
    // Connections of one process that find the file missing together build it once.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (QFileInfo::exists(file)) return;

    const QFileInfo target(file);
    if (!files::makeOwnerOnlyFolder(target.absolutePath()))
        throw DbError(QStringLiteral("%1: cannot create the folder").arg(file), SQLITE_CANTOPEN, true);
    // Other processes wait for this creation; a lock left by a killed one is taken over
    // (its process is gone), so a creation may take as long as it needs.
    QLockFile creating(creationLockPath(file));
    creating.setStaleLockTime(0);
    if (!creating.lock())
        throw DbError(QStringLiteral("%1: cannot lock %2").arg(file, creationLockPath(file)), SQLITE_CANTOPEN, true);
    files::restrictToOwner(creationLockPath(file));
    // Whatever half-built files there are now belong to creations that died.
    removeCreationFiles(file);
    if (QFileInfo::exists(file)) return;

    // Made owner-only, and so are the side files SQLite gives the same permissions.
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
        sqlite3_create_function_v2(db, "demo_picture", 1, SQLITE_UTF8, const_cast<QString*>(&root), demoPicture,
                                   nullptr, nullptr, nullptr);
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
        run(db, QStringLiteral("PRAGMA user_version=%1").arg(schemaVersion(root)), stockRows, file);
        if (root == QLatin1String(":/server"))
            run(db, QStringLiteral("PRAGMA application_id=%1").arg(kServerApplicationId), stockRows, file);
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"), stockRows, file);
        handle.close();
    } catch (...) {
        removeSidecars(tempPath);
        throw;  // the temporary file goes with `temp`
    }
    removeSidecars(tempPath);
    removeStaleSidecars(file);
    if (!temp.rename(file)) {
        if (QFileInfo::exists(file)) return;  // another process was quicker
        throw DbError(QStringLiteral("%1: %2").arg(file, temp.errorString()), SQLITE_CANTOPEN, true);
    }
    temp.setAutoRemove(false);
    files::restrictToOwner(file);
}

QString creationLockPath(const QString& file) { return file + QStringLiteral(".creating-lock"); }

int schemaVersion(const QString& root) {
    static QMutex mutex;
    static QHash<QString, int> versions;
    QMutexLocker lock(&mutex);
    if (const auto known = versions.constFind(root); known != versions.cend()) return *known;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& script : scripts(root, "schema")) {
        QFile f(script);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("%1: %2").arg(script, f.errorString()));
        digest.addData(QFileInfo(script).fileName().toUtf8());
        digest.addData(f.readAll());
    }
    const QByteArray bytes = digest.result();
    // A positive 31-bit number: 0 is what a file made before versions were kept holds.
    int version = int((quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 |
                       quint32(quint8(bytes[2])) << 8 | quint32(quint8(bytes[3]))) &
                      0x7fffffffu);
    if (version == 0) version = 1;
    versions.insert(root, version);
    return version;
}

QString outdatedDatabaseReason(sqlite3* db) {
    const auto integer = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const int value = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DbError(error, rc, true);
        return value;
    };
    const int version = integer("PRAGMA user_version");
    if (integer("PRAGMA application_id") == kServerApplicationId) {
        if (version == schemaVersion()) return {};
        return QStringLiteral("the database was made for other server objects (version %1, this program's %2)")
            .arg(version)
            .arg(schemaVersion());
    }
    if (version == 0 &&
        integer("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name = 'TB_STOKSABIT'") > 0)
        return QStringLiteral("the database was made by an older program, before its server objects had versions");
    return {};
}

void setAsideOutdatedDatabase(const QString& file) {
    const QString aside = file + QStringLiteral(".eski");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString from = file + QLatin1String(suffix);
        const QString to = aside + QLatin1String(suffix);
        QFile::remove(to);
        if (QFileInfo::exists(from) && !QFile::rename(from, to))
            throw DbError(QStringLiteral("%1: cannot be moved aside to %2").arg(from, to), SQLITE_CANTOPEN, true);
    }
}

// Looks for leftovers first, so the usual case takes no lock. It does not wait for a running
// creation, but leaves the files to it.
void removeStaleCreationFiles(const QString& file) {
    if (creationFiles(file).isEmpty()) return;
    QLockFile creating(creationLockPath(file));
    creating.setStaleLockTime(0);
    if (!creating.tryLock(0)) return;  // a creation is running: its file is not stale
    removeCreationFiles(file);
}

QString databaseHeaderProblem(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) return {};
    // Pages still in the write-ahead log belong to the file: an empty one is a database that
    // was never checkpointed, and a checkpoint cut short leaves the file shorter than its
    // header says until the log is replayed.
    const bool logHoldsPages = QFileInfo(file + QStringLiteral("-wal")).size() > 0;
    if (info.size() == 0)
        return logHoldsPages ? QString() : QStringLiteral("the database file is empty");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray header = f.read(100);
    if (header.size() < 100 || header.left(16) != QByteArray("SQLite format 3", 16))
        return QStringLiteral("file is not a database (no database header)");
    const auto byte = [&](int i) { return quint32(quint8(header.at(i))); };
    const auto word = [&](int i) { return byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3); };
    const quint32 pageSize = (byte(16) << 8 | byte(17)) == 1 ? 65536 : (byte(16) << 8 | byte(17));
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("file is not a database (page size %1 in its header)").arg(pageSize);
    // The page count is valid only while the change counter matches its "valid for" field.
    const quint32 pages = word(28);
    const qint64 expected = qint64(pages) * pageSize;
    if (!logHoldsPages && pages > 0 && word(24) == word(92) && expected > info.size())
        return QStringLiteral("the database file is cut short: its header counts %1 bytes, the file holds %2")
            .arg(expected)
            .arg(info.size());
    return {};
}

void verifyDatabase(const QString& file, const QString& root) {
    const QFileInfo info(file);
    if (!info.exists()) throw DbError(QStringLiteral("%1: the database file does not exist").arg(file), SQLITE_CANTOPEN, true);
    if (!info.isFile()) throw DbError(QStringLiteral("%1: not a file").arg(file), SQLITE_CANTOPEN, true);
    if (const QString problem = databaseHeaderProblem(file); !problem.isEmpty())
        throw DbError(QStringLiteral("%1: %2").arg(file, problem), SQLITE_NOTADB, true);
    const Handle handle(file, SQLITE_OPEN_READWRITE);
    const QStringList check = handle.column("PRAGMA quick_check(1)");
    if (check != QStringList{QStringLiteral("ok")})
        throw DbError(QStringLiteral("%1: integrity check failed: %2").arg(file, check.join(QLatin1Char(' '))),
                      SQLITE_CORRUPT, true);
    QSet<QString> present;
    for (const QString& name : handle.column("SELECT name FROM sqlite_schema WHERE type = 'table'"))
        present.insert(name.toCaseFolded());
    if (present.isEmpty())
        throw DbError(QStringLiteral("%1: the database is empty: it has no tables").arg(file), SQLITE_NOTADB, true);
    QStringList missing;
    for (const QString& table : schemaTables(root))
        if (!present.contains(table.toCaseFolded())) missing.append(table);
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("%1: tables are missing: %2").arg(file, missing.join(QStringLiteral(", "))),
                      SQLITE_CORRUPT, true);
}

}  // namespace db
