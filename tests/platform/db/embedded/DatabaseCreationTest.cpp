#include "EmbeddedFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/embedded/DatabaseCreator.h"
#include "platform/db/embedded/EmbeddedConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DatabaseCreationTest : public ::testing::Test {
protected:
    DatabaseCreationTest() {
        writeFile(root.filePath("schema/020_more.sql"),
                  "CREATE TABLE tb_log (stok_kodu NVARCHAR(35), olay NVARCHAR(10));\n");
        writeFile(root.filePath("schema/010_stock.sql"),
                  "-- the stock table first: 020 refers to nothing, the trigger to both\n"
                  "CREATE TABLE tb_stok (stok_kodu NVARCHAR(35) COLLATE NOCASE PRIMARY KEY, stok_adi NVARCHAR(60));\n");
        writeFile(root.filePath("schema/030_trigger.sql"),
                  "CREATE TRIGGER tr_stok AFTER INSERT ON tb_stok BEGIN\n"
                  "  INSERT INTO tb_log VALUES (new.stok_kodu, 'ekle;');\n"
                  "END;\n");
        writeFile(root.filePath("demo/010_rows.sql"),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :STOK_ADET)\n"
                  "INSERT INTO tb_stok SELECT printf('ST%06d', i), 'Parça ' || i FROM n;\n"
                  "INSERT INTO tb_log VALUES ('son', GETDATE());\n");
    }

    int count(const QString& file, const char* sql) {
        EmbeddedConnection c(EmbeddedOptions{file, 0});
        c.open(EmbeddedFixture::connectionString());
        return c.query(sql).value(0, 0).toInt();
    }

    QStringList leftovers() const {
        return QDir(target.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir root;
    QTemporaryDir target;
};

TEST_F(DatabaseCreationTest, RunsSchemaThenDemoScriptsInNameOrderSizedByStockRows) {
    const QString file = target.filePath("sub/folder/tesvira.db");
    createDatabase(file, 1234, root.path());
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_stok"), 1234);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_log WHERE olay = 'ekle;'"), 1234);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM tb_log WHERE stok_kodu = 'son'"), 1);

    const QString small = target.filePath("small.db");
    createDatabase(small, 0, root.path());
    EXPECT_EQ(count(small, "SELECT COUNT(*) FROM tb_stok"), kDefaultDemoStockRows);
    EXPECT_EQ(leftovers(), QStringList({"small.db"}));

    EmbeddedConnection c(EmbeddedOptions{small, 0});
    c.open(EmbeddedFixture::connectionString());
    EXPECT_EQ(c.query("PRAGMA journal_mode").value(0, 0).toString(), "wal");
}

TEST_F(DatabaseCreationTest, AFailedScriptLeavesNoFileBehind) {
    writeFile(root.filePath("demo/020_broken.sql"), "INSERT INTO tb_stok VALUES ('A', 'a');\nINSERT INTO tb_yok VALUES (1);\n");
    const QString file = target.filePath("tesvira.db");
    try {
        createDatabase(file, 10, root.path());
        ADD_FAILURE() << "created";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("020_broken.sql")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("no such table: tb_yok")) << e.message().toStdString();
        EXPECT_EQ(e.statement(), "INSERT INTO tb_yok VALUES (1)");
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

TEST_F(DatabaseCreationTest, AnExistingFileThatIsNoDatabaseIsReportedAndLeftAlone) {
    const QString file = target.filePath("tesvira.db");
    const QByteArray garbage = QByteArray("not a database, but someone's notes\n").repeated(200);
    writeFile(file, garbage);
    const QString folderAsFile = target.filePath("folder.db");
    QDir().mkpath(folderAsFile);
    for (const QString& path : {file, folderAsFile}) {
        EmbeddedConnection c(EmbeddedOptions{path, 0});
        try {
            c.open(EmbeddedFixture::connectionString());
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            EXPECT_TRUE(e.isConnectionFailure());
        }
        EXPECT_FALSE(c.isOpen());
    }
    EXPECT_EQ(readFile(file), garbage);
    EXPECT_TRUE(QFileInfo(folderAsFile).isDir());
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
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
    EXPECT_EQ(readFile(file), bytes);
}

TEST(EmbeddedFixture, TheDemoDatabaseOpensWithTablesAndEachFixtureHasItsOwnCopy) {
    EmbeddedFixture a;
    EmbeddedFixture b;
    EXPECT_NE(a.databasePath(), b.databasePath());
    const int tables =
        a.query("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table'").value(0, 0).toInt();
    EXPECT_GT(tables, 0);
    a.execute("CREATE TABLE tb_yalniz_a (x INT)");
    EXPECT_EQ(b.query("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'tb_yalniz_a'").value(0, 0), QVariant(0));
    auto other = a.openAnother();
    EXPECT_EQ(other->query("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'tb_yalniz_a'").value(0, 0),
              QVariant(1));
}

}  // namespace
