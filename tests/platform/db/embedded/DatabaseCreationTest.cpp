#include "EmbeddedFixture.h"
#include "PrintTo.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/DatabaseFileError.h"
#include "platform/db/DbError.h"
#include "platform/db/embedded/DatabaseCreator.h"
#include "platform/db/embedded/EmbeddedConnection.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

// Makes the folders above the file and replaces any earlier content. A failed assertion leaves
// just this function, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike to
// the caller.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Owner, group and others, without the "user" bits Qt adds for the current user.
int modeOf(const QString& path) { return QFileInfo(path).permissions().toInt() & 0x7077; }

// Gives each test a script folder, root, and an empty folder for its databases, target. Both are
// temporary and go with the test object, so the tests share no files.
class DatabaseCreationTest : public ::testing::Test {
protected:
    DatabaseCreationTest() {
        // Written before 010 although it sorts after it: the scripts have to run in name order,
        // not in the order they reached the disk.
        writeFile(root.filePath("schema/020_more.sql"),
                  "CREATE TABLE tb_log (stok_kodu NVARCHAR(35), olay NVARCHAR(10));\n");
        writeFile(root.filePath("schema/010_stock.sql"),
                  "-- the stock table first: 020 refers to nothing, the trigger to both\n"
                  "CREATE TABLE tb_stok (stok_kodu NVARCHAR(35) COLLATE NOCASE PRIMARY KEY, stok_adi NVARCHAR(60));\n");
        // Semicolons stand in the trigger's body and in the literal 'ekle;'. Splitting the script
        // at each semicolon would cut the statement apart.
        writeFile(root.filePath("schema/030_trigger.sql"),
                  "CREATE TRIGGER tr_stok AFTER INSERT ON tb_stok BEGIN\n"
                  "  INSERT INTO tb_log VALUES (new.stok_kodu, 'ekle;');\n"
                  "END;\n");
        // :STOK_ADET is filled with the number of stock rows asked for. Each row inserted fires
        // the trigger, so 1234 rows also give 1234 'ekle;' entries in tb_log, and the last
        // statement adds one 'son' row.
        writeFile(root.filePath("demo/010_rows.sql"),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :STOK_ADET)\n"
                  "INSERT INTO tb_stok SELECT printf('ST%06d', i), 'Parça ' || i FROM n;\n"
                  "INSERT INTO tb_log VALUES ('son', GETDATE());\n");
    }

    // Opens a connection of its own and closes it on return, so no test keeps the file open by
    // counting. Opening also runs the checks and the cleaning that belong to it.
    int count(const QString& file, const char* sql) {
        EmbeddedConnection c(EmbeddedOptions{file, 0});
        c.open(EmbeddedFixture::connectionString());
        return c.query(sql).value(0, 0).toInt();
    }

    // Lists hidden files too but no folders. A database closed properly has no -wal or -shm file,
    // so after a clean run its name stands alone.
    QStringList leftovers() const {
        return QDir(target.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir root;
    QTemporaryDir target;
};

TEST_F(DatabaseCreationTest, RunsSchemaThenDemoScriptsInNameOrderSizedByStockRows) {
    // Neither folder exists yet; createDatabase has to make them.
    const QString file = target.filePath("sub/folder/tesvira.db");
    createDatabase(file, 1234, root.path());
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_stok"), 1234);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_log WHERE olay = 'ekle;'"), 1234);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_log WHERE stok_kodu = 'son'"), 1);

    const QString small = target.filePath("small.db");
    // 0 asks for the default number of rows, not for an empty table.
    createDatabase(small, 0, root.path());
    EXPECT_EQ(count(small, "SELECT COUNT(*) FROM tb_stok"), kDefaultDemoStockRows);
    EXPECT_EQ(leftovers(), QStringList({"small.db"}));

    EmbeddedConnection c(EmbeddedOptions{small, 0});
    c.open(EmbeddedFixture::connectionString());
    // The write-ahead log is on, which is why later tests have to deal with -wal and -shm files.
    EXPECT_EQ(c.query("PRAGMA journal_mode").value(0, 0).toString(), "wal");
}

TEST_F(DatabaseCreationTest, AFailedScriptLeavesNoFileBehind) {
    // The first insert works and the second names a missing table, so the failure comes when
    // schema and rows are already written.
    writeFile(root.filePath("demo/020_broken.sql"), "INSERT INTO tb_stok VALUES ('A', 'a');\nINSERT INTO tb_yok VALUES (1);\n");
    const QString file = target.filePath("tesvira.db");
    try {
        createDatabase(file, 10, root.path());
        ADD_FAILURE() << "created";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("020_broken.sql")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("no such table: tb_yok")) << e.message().toStdString();
        // The error carries the one statement that failed, without its semicolon and without the
        // rest of the script.
        EXPECT_EQ(e.statement(), "INSERT INTO tb_yok VALUES (1)");
    }
    EXPECT_FALSE(QFile::exists(file));
    // Covers the temporary files of the creation as well, not just the final name.
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

TEST_F(DatabaseCreationTest, AnExistingFileThatIsNoDatabaseIsReportedAndLeftAlone) {
    const QString file = target.filePath("tesvira.db");
    const QByteArray garbage = QByteArray("not a database, but someone's notes\n").repeated(200);
    writeFile(file, garbage);
    const QString folderAsFile = target.filePath("folder.db");
    QDir().mkpath(folderAsFile);
    // Two things that cannot be opened as a database: a file of plain text and a folder that bears
    // the file's name.
    for (const QString& path : {file, folderAsFile}) {
        EmbeddedConnection c(EmbeddedOptions{path, 0});
        try {
            c.open(EmbeddedFixture::connectionString());
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith(path + ": ")) << e.message().toStdString();
            // SQLite's reason follows the name.
            EXPECT_GT(e.message().size(), path.size() + 10) << e.message().toStdString();
            EXPECT_TRUE(e.isConnectionFailure());
        }
        EXPECT_FALSE(c.isOpen());
    }
    // Opening must not replace or repair what it cannot read, since the file may be somebody's
    // data.
    EXPECT_EQ(readFile(file), garbage);
    EXPECT_TRUE(QFileInfo(folderAsFile).isDir());
}

TEST_F(DatabaseCreationTest, OpenRefusesAMissingFileUnlessItsCreationIsAskedFor) {
    const QString file = target.filePath("kurulum/tesvira.db");
    EmbeddedConnection refused(EmbeddedOptions{file, 10});
    try {
        refused.open(EmbeddedFixture::connectionString());
        ADD_FAILURE() << "opened a missing file";
    } catch (const DatabaseFileError& e) {
        EXPECT_EQ(e.problem(), DatabaseFileError::Problem::Missing);
        EXPECT_EQ(e.file(), file);
        EXPECT_TRUE(e.message().startsWith(file + ": ")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath()));  // nothing made for it
    // The installation's settings reach the same refusal unless the demo is asked for.
    BackendSettings settings;
    settings.databaseFile = file;
    EXPECT_THROW(createConnection(settings)->open(EmbeddedFixture::connectionString()), DatabaseFileError);
    EXPECT_FALSE(QFileInfo::exists(file));

    settings.createDemoIfMissing = true;
    createConnection(settings)->open(EmbeddedFixture::connectionString());
    EmbeddedConnection opened(EmbeddedOptions{file, 0});
    opened.open(EmbeddedFixture::connectionString());
    EXPECT_GT(opened.query("SELECT COUNT(*) FROM TB_STOKSABIT").value(0, 0).toInt(), 0);
}

// What SQLite would take for a new database (an empty file) or cannot read is refused as
// damaged before anything is written to it, whatever this process opened before.
TEST_F(DatabaseCreationTest, OpenRefusesAnEmptyForeignOrCutShortFileWithoutWritingIt) {
    const QString whole = target.filePath("butun.db");
    createDatabase(whole, 5000, root.path());
    EXPECT_EQ(count(whole, "SELECT COUNT(*) FROM tb_stok"), 5000);  // checked once in good health
    const QByteArray bytes = readFile(whole);
    ASSERT_GT(bytes.size(), 8 * 4096);
    // A sound database of no tables, as another program might leave it (rollback journal).
    const QString noTables = target.filePath("tablosuz.db");
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(noTables).constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    const struct {
        const char* name;
        QByteArray content;  // empty with `existing`: the file is left as made above
        const char* reason;
    } cases[] = {
        {"bos.db", QByteArray(), "the database file is empty"},
        {"notlar.db", QByteArray("not a database, but someone's notes\n").repeated(200), "file is not a database"},
        {"kisa.db", QByteArray("SQLite format 3"), "file is not a database"},
        {"yarim.db", bytes.left(bytes.size() / 2), "cut short"},
        {"ilksayfa.db", bytes.left(4096), "cut short"},
        {"butun.db", bytes.left(bytes.size() - 4096), "cut short"},
        {"tablosuz.db", readFile(noTables), "it has no tables"},
    };
    for (const auto& c : cases) {
        const QString file = target.filePath(c.name);
        writeFile(file, c.content);
        EmbeddedConnection connection(EmbeddedOptions{file, 0});
        try {
            connection.open(EmbeddedFixture::connectionString());
            ADD_FAILURE() << "opened " << c.name;
        } catch (const DatabaseFileError& e) {
            EXPECT_EQ(e.problem(), DatabaseFileError::Problem::Damaged) << c.name;
            EXPECT_TRUE(e.message().startsWith(file + ": ")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
        }
        EXPECT_FALSE(connection.isOpen()) << c.name;
        EXPECT_EQ(readFile(file), c.content) << c.name;
        EXPECT_FALSE(QFileInfo::exists(file + "-wal")) << c.name;
    }
}

TEST_F(DatabaseCreationTest, ACreatedDatabaseItsSideFilesAndItsFolderAreTheOwnersOnly) {
    const QString folder = target.filePath("yeni/klasor");
    const QString file = folder + "/tesvira.db";
    createDatabase(file, 10, root.path());
    EmbeddedConnection c(EmbeddedOptions{file, 0});
    c.open(EmbeddedFixture::connectionString());
    c.execute("INSERT INTO tb_log VALUES ('yeni', 'satir')");
    for (const QString& path : {file, file + "-wal", file + "-shm"}) {
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(modeOf(path), 0x6000) << path.toStdString();  // read and write, the owner only
    }
    for (const QString& path : {folder, target.filePath("yeni")})
        EXPECT_EQ(modeOf(path), 0x7000) << path.toStdString();
}

TEST_F(DatabaseCreationTest, ADamagedDatabaseFailsTheCheckOnOpen) {
    const QString file = target.filePath("damaged.db");
    createDatabase(file, 5000, root.path());
    QByteArray bytes = readFile(file);
    ASSERT_GT(bytes.size(), 40 * 4096);
    // Scribble over interior pages; the header stays intact.
    for (qsizetype i = 8 * 4096; i < 30 * 4096; ++i) bytes[i] = char(i * 7);
    writeFile(file, bytes);
    EmbeddedConnection c(EmbeddedOptions{file, 0});
    try {
        c.open(EmbeddedFixture::connectionString());
        ADD_FAILURE() << "opened a damaged file";
    } catch (const DatabaseFileError& e) {
        EXPECT_EQ(e.problem(), DatabaseFileError::Problem::Damaged);
        EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(DatabaseCreationTest, TheSideFilesOfADeletedDatabaseAreNotReplayedOntoTheNewOne) {
    const QString file = target.filePath("tesvira.db");
    createDatabase(file, 10, root.path());
    QByteArray wal, shm;
    {
        // The side files are read while this connection is open: closing the last connection moves
        // the log into the database file and deletes it.
        EmbeddedConnection c(EmbeddedOptions{file, 0});
        c.open(EmbeddedFixture::connectionString());
        c.execute("INSERT INTO tb_log VALUES ('eski', 'çökmeden')");
        // As a crash leaves them: the change is in the log, not yet in the database file.
        wal = readFile(file + "-wal");
        shm = readFile(file + "-shm");
    }
    // The header of a write-ahead log takes 32 bytes; anything longer holds at least part of a
    // change, here the 'eski' row.
    ASSERT_GT(wal.size(), 32);
    // Someone deletes only the database file to start afresh.
    ASSERT_TRUE(QFile::remove(file));
    // The old log now lies beside a name without a database. If it were still there once the new
    // file took that name, SQLite could take it for the new file's own log.
    writeFile(file + "-wal", wal);
    writeFile(file + "-shm", shm);
    writeFile(file + "-journal", QByteArray(512, '\0'));

    createDatabase(file, 10, root.path());
    // All three side files must be gone, and the counts below show that the row from the old log
    // did not come back.
    EXPECT_EQ(leftovers(), QStringList({"tesvira.db"}));
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_log WHERE stok_kodu = 'eski'"), 0);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_stok"), 10);
}

TEST_F(DatabaseCreationTest, HalfBuiltFilesOfAKilledCreationAreRemovedAtTheNextCreationOrStart) {
    const QString file = target.filePath("tesvira.db");
    // A file under construction is named after the database, then six characters and .creating;
    // SQLite may add its own side file to that name.
    const QStringList killed = {"tesvira.db.Ab12Cd.creating", "tesvira.db.Ab12Cd.creating-journal",
                                "tesvira.db.Zz99Yy.creating", "tesvira.db.Zz99Yy.creating-wal"};
    // Near misses that must stay: a note without .creating, the half-built file of another
    // database, and one whose name merely begins like ours.
    const QStringList others = {"tesvira.db.notlar", "diger.db.Ab12Cd.creating", "tesvira.dbx.Ab12Cd.creating"};
    for (const QString& name : killed + others) writeFile(target.filePath(name), "yarım");

    createDatabase(file, 10, root.path());
    QStringList expected = others + QStringList{"tesvira.db"};
    // The folder listing comes sorted by name, so the expected list is sorted to match.
    expected.sort();
    EXPECT_EQ(leftovers(), expected);

    // At start, with the database in place.
    for (const QString& name : killed) writeFile(target.filePath(name), "yarım");
    // Opening the existing database cleans up too; count is used here for the connection it opens.
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_stok"), 10);
    EXPECT_EQ(leftovers(), expected);
}

TEST_F(DatabaseCreationTest, TheFileOfACreationStillRunningIsLeftAlone) {
    const QString file = target.filePath("tesvira.db");
    createDatabase(file, 10, root.path());
    const QString running = target.filePath("tesvira.db.Qw34Er.creating");
    writeFile(running, "yarım");
    QLockFile creation(creationLockPath(file));  // as another process's creation holds it
    // Takes the lock without waiting; if that failed, the test would not stand for a running
    // creation.
    ASSERT_TRUE(creation.tryLock(0));
    // The database opens normally while the lock is held, but the cleaning is skipped, because the
    // half-built file may belong to the holder of the lock.
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_stok"), 10);
    EXPECT_TRUE(QFile::exists(running));
    creation.unlock();
    // With the lock free the file counts as abandoned, and the same cleaning removes it.
    removeStaleCreationFiles(file);
    EXPECT_FALSE(QFile::exists(running));
}

TEST_F(DatabaseCreationTest, VerifyingACompleteDatabasePassesAndEveryOtherFileSaysWhy) {
    const QString good = target.filePath("tamam.db");
    createDatabase(good, 10, root.path());
    EXPECT_NO_THROW(verifyDatabase(good, root.path()));

    const QString empty = target.filePath("bos.db");
    writeFile(empty, "");
    const QString garbage = target.filePath("notlar.db");
    writeFile(garbage, QByteArray("not a database, but someone's notes\n").repeated(200));
    const QString folder = target.filePath("klasor.db");
    QDir().mkpath(folder);
    const QString noTables = target.filePath("tablosuz.db");
    // The temporary folder lives until the end of this statement, so it exists, empty, while
    // createDatabase looks for scripts.
    createDatabase(noTables, 10, QTemporaryDir().path());  // no scripts: a database with nothing in it
    const QString partial = target.filePath("eksik.db");
    createDatabase(partial, 10, root.path());
    {
        EmbeddedConnection c(EmbeddedOptions{partial, 0});
        c.open(EmbeddedFixture::connectionString());
        // Leaves a readable database that lacks one table of the schema scripts; finding that
        // takes a comparison with the scripts, not just a check of the file.
        c.execute("DROP TRIGGER tr_stok");
        c.execute("DROP TABLE tb_log");
    }
    // The reason is a part of the message, which must also begin with the file's path so that the
    // user knows which file is meant.
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {empty, "the database file is empty"},
        {garbage, "file is not a database"},
        {folder, "not a file"},
        {target.filePath("yok.db"), "does not exist"},
        {noTables, "it has no tables"},
        {partial, "tables are missing: tb_log"},
    };
    for (const auto& c : cases) {
        try {
            verifyDatabase(c.file, root.path());
            ADD_FAILURE() << "passed: " << c.file.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith(c.file + ": ")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(readFile(empty), QByteArray());  // verifying writes nothing
}

TEST_F(DatabaseCreationTest, DamageFoundByAStatementNamesTheFileAndSqlitesReason) {
    const QString file = target.filePath("bozulan.db");
    createDatabase(file, 5000, root.path());
    // Opened once in good health: later connections in this process skip the full check.
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_stok"), 5000);
    QByteArray bytes = readFile(file);
    for (qsizetype i = 8 * 4096; i < 30 * 4096; ++i) bytes[i] = char(i * 7);
    // Damages the file after it has passed its check, so the opening below succeeds and the error
    // has to come from the query.
    writeFile(file, bytes);
    EmbeddedConnection c(EmbeddedOptions{file, 0});
    c.open(EmbeddedFixture::connectionString());
    try {
        // MAX(stok_adi) makes SQLite read the table itself, as no index holds that column; a bare
        // COUNT(*) might be answered from the index of the key.
        c.query("SELECT COUNT(*), MAX(stok_adi) FROM tb_stok");
        ADD_FAILURE() << "read a damaged file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(file + ": ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("malformed")) << e.message().toStdString();
        EXPECT_EQ(e.statement(), "SELECT COUNT(*), MAX(stok_adi) FROM tb_stok");
    }
}

TEST(DemoDatabase, TheBuiltDemoDatabasePassesTheCheckAndAnEmptyFileDoesNot) {
    EmbeddedFixture demo;
    BackendSettings settings;
    settings.databaseFile = demo.databasePath();
    EXPECT_NO_THROW(verifyDatabaseFile(settings));

    QTemporaryDir dir;
    settings.databaseFile = dir.filePath("bos.db");
    writeFile(settings.databaseFile, "");
    try {
        verifyDatabaseFile(settings);
        ADD_FAILURE() << "an empty file passed";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(settings.databaseFile + ": ")) << e.message().toStdString();
    }
    settings.kind = BackendSettings::Kind::SqlServer;  // a server checks its own database
    EXPECT_NO_THROW(verifyDatabaseFile(settings));
}

TEST(EmbeddedFixture, TheDemoDatabaseOpensWithTablesAndEachFixtureHasItsOwnCopy) {
    EmbeddedFixture a;
    EmbeddedFixture b;
    EXPECT_NE(a.databasePath(), b.databasePath());
    const int tables =
        a.query("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table'").value(0, 0).toInt();
    EXPECT_GT(tables, 0);
    // A table made in one copy must not appear in the other, or tests could influence each other
    // through the demo database.
    a.execute("CREATE TABLE tb_yalniz_a (x INT)");
    EXPECT_EQ(b.query("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'tb_yalniz_a'").value(0, 0), QVariant(0));
    // openAnother connects to the same file as its fixture, so the new table is seen there.
    auto other = a.openAnother();
    EXPECT_EQ(other->query("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'tb_yalniz_a'").value(0, 0),
              QVariant(1));
}

}  // namespace

namespace {

void setPragmas(const QString& file, const char* pragmas) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, pragmas, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

// A demo database made by an older program (other tables, columns, indexes) would fail in
// whatever screen needs what it lacks: it is refused as such, and made anew only where a
// demo may be made, the old file kept beside it.
TEST(OutdatedDatabase, IsRefusedByNameAndMadeAnewOnlyWhereADemoMayBeMade) {
    QTemporaryDir dir;
    const QString file = dir.filePath("demo.db");
    {
        EmbeddedConnection made(EmbeddedOptions{file, 0, {}, std::chrono::seconds(30),
                                                EmbeddedOptions::WhenMissing::CreateDemo});
        made.open({});
        EXPECT_EQ(made.query("PRAGMA user_version").value(0, 0).toInt(), schemaVersion());
        made.execute("INSERT INTO tb_ayarlar (AYAR_ID) SELECT MAX(AYAR_ID) + 1 FROM tb_ayarlar");
    }
    const struct {
        const char* what;
        const char* pragmas;
    } cases[] = {
        {"another version of the server objects", "PRAGMA user_version=7"},
        {"made before versions were kept", "PRAGMA user_version=0; PRAGMA application_id=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setPragmas(file, c.pragmas);
        forgetCheckedDatabaseFiles();  // as a program started anew
        const QByteArray before = readFile(file);
        EmbeddedConnection program(EmbeddedOptions{file, 0});
        try {
            program.open({});
            ADD_FAILURE() << "an outdated file was opened";
        } catch (const DatabaseFileError& e) {
            EXPECT_EQ(e.problem(), DatabaseFileError::Problem::Outdated);
            EXPECT_EQ(e.file(), file);
        }
        EXPECT_EQ(readFile(file), before);
    }

    // The installation tool's demo: a fresh file, the old one aside with what it held.
    forgetCheckedDatabaseFiles();
    EmbeddedConnection demo(EmbeddedOptions{file, 0, {}, std::chrono::seconds(30),
                                            EmbeddedOptions::WhenMissing::CreateDemo});
    demo.open({});
    EXPECT_EQ(demo.query("PRAGMA user_version").value(0, 0).toInt(), schemaVersion());
    EXPECT_EQ(demo.query("SELECT COUNT(*) FROM tb_ayarlar").value(0, 0).toInt(), 1);
    ASSERT_TRUE(QFileInfo::exists(file + ".eski"));
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file + ".eski").constData(), &old, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(old, "SELECT COUNT(*) FROM tb_ayarlar", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(old);
}

}  // namespace
