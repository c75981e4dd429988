#include "EmbeddedFixture.h"
#include "TestChild.h"
#include "platform/db/DbError.h"
#include "platform/db/embedded/ConnectionRegistry.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/embedded/TsqlRewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

using namespace db;

namespace {

// Entry point for a second run of this same program: the child ends at once, which leaves a
// process id that was real but is no longer running.
TESVIRA_TEST_CHILD(endAtOnce) { return 0; }

// A program that opens the database, changes it and ends without closing (killed, a crash).
TESVIRA_TEST_CHILD(endWithoutClosing) {
    auto* c = new EmbeddedConnection(EmbeddedOptions{QString::fromLocal8Bit(qgetenv("TESVIRA_TEST_DATABASE")), 0});
    c->open(EmbeddedFixture::connectionString(QStringLiteral("120.001.t2.v1.0.0.1")));
    c->execute("DELETE FROM tb_sepet");
    std::_Exit(0);
}

// The customer panel's online mode as the client sends it.
const QString kOnlinePanel = QStringLiteral(
    "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
    "from VW_CARIBAKIYE WHERE 1=1\n"
    "AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
    "inner join master.sys.sysprocesses on (spid = session_id)\n"
    "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)\n"
    "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')\n"
    "ORDER BY CARI_KOD");

// Collects one column as text, in the order the rows came.
QStringList column(const DataSet& rows, const char* name) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, QString::fromLatin1(name)).toString();
    return out;
}

// Sorted by name, so the expected lists do not depend on the order in which the connections were
// opened.
QStringList registered(EmbeddedFixture& f) {
    return column(f.query("SELECT application_name FROM tb_connections ORDER BY application_name"), "application_name");
}

std::unique_ptr<EmbeddedConnection> openCounting(const EmbeddedFixture& f, const QString& applicationName) {
    EmbeddedOptions options{f.databasePath(), 0};
    // With no interval to wait for, the count is written after each statement outside a
    // transaction, and a test can read it straight away.
    options.statementCountInterval = std::chrono::seconds(0);
    auto c = std::make_unique<EmbeddedConnection>(options);
    c->open(EmbeddedFixture::connectionString(applicationName));
    return c;
}

// The id of a process that has ended.
qint64 endedProcessId() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), testChildArguments("endAtOnce"));
    // 0 stands for a child that did not start; the caller asserts a positive id.
    if (!child.waitForStarted()) return 0;
    // Read before waiting, because QProcess reports 0 once the process has ended.
    const qint64 pid = child.processId();
    child.waitForFinished();
    return pid;
}

TEST(ConnectionRegistry, SplitsTheApplicationName) {
    struct Case {
        const char* name;
        const char* code;
        // Null when the part after .t is no number, as in X.tq.v1; the user code and the version
        // are still read then.
        QVariant terminal;
        const char* version;
    } const cases[] = {
        {"120.001.t2.v1.0.0.1", "120.001", 2, "1.0.0.1"},
        {"AB.t10.v2.1.0.7", "AB", 10, "2.1.0.7"},
        {"P01.t3", "P01", 3, ""},
        {"A.v1.t4.v5", "A.v1", 4, "5"},
        {"X.tq.v1", "X", QVariant(), "1"},
        {"banner", "", QVariant(), ""},
        {"B2B", "", QVariant(), ""},
        {".t2.v1", "", QVariant(), ""},
    };
    // The code is what stands before the terminal part and may hold dots, even something like a
    // version: A.v1.t4.v5 gives A.v1, 4 and 5. Without a terminal part, or with nothing before it,
    // all three parts stay empty.
    for (const Case& c : cases) {
        const ApplicationNameParts parts = splitApplicationName(QString::fromLatin1(c.name));
        EXPECT_EQ(parts.userCode, QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(parts.terminal, c.terminal) << c.name;
        EXPECT_EQ(parts.version, QString::fromLatin1(c.version)) << c.name;
    }
}

TEST(ConnectionRegistry, OpenRegistersAndCloseOrDestructionRemoves) {
    EmbeddedFixture f;
    auto dealer = f.openAnother(QStringLiteral("120.001.t2.v1.0.0.1"));
    auto banner = f.openAnother(QStringLiteral("banner"));
    EXPECT_EQ(registered(f), (QStringList{"120.001.t2.v1.0.0.1", "banner", "test"}));

    const DataSet row = f.query(
        "SELECT user_code, terminal_no, program_version, database_name, host_address, process_id, started_at"
        " FROM vw_online_connections WHERE application_name = '120.001.t2.v1.0.0.1'");
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, "user_code"), QVariant("120.001"));
    EXPECT_EQ(row.value(0, "terminal_no"), QVariant(2));
    EXPECT_EQ(row.value(0, "program_version"), QVariant("1.0.0.1"));
    EXPECT_EQ(row.value(0, "database_name"), QVariant("B2B"));
    EXPECT_EQ(row.value(0, "host_address"), QVariant("127.0.0.1"));
    // All connections of this test live in the test program, so the row carries its own process
    // id.
    EXPECT_EQ(row.value(0, "process_id").toLongLong(), QCoreApplication::applicationPid());
    EXPECT_LT(qAbs(row.value(0, "started_at").toDateTime().secsTo(QDateTime::currentDateTime())), 60);

    dealer->close();
    EXPECT_EQ(registered(f), (QStringList{"banner", "test"}));
    // Destroying the object without calling close has to remove the row just the same.
    banner.reset();
    EXPECT_EQ(registered(f), (QStringList{"test"}));
}

TEST(ConnectionRegistry, CloseInsideATransactionStillRemovesTheRow) {
    EmbeddedFixture f;
    auto dealer = f.openAnother(QStringLiteral("120.001.t2.v1.0.0.1"));
    // The transaction is still open at close. A removal made inside it would be lost if the
    // transaction were rolled back, and the customer would stay listed as online.
    dealer->begin();
    dealer->execute("DELETE FROM tb_sepet");
    dealer->close();
    EXPECT_EQ(registered(f), (QStringList{"test"}));
}

TEST(ConnectionRegistry, RowsOfEndedProcessesAreNotOnlineAndGoAtTheNextOpen) {
    EmbeddedFixture f;
    const qint64 ended = endedProcessId();
    ASSERT_GT(ended, 0);
    EXPECT_FALSE(processRunning(ended));
    EXPECT_TRUE(processRunning(QCoreApplication::applicationPid()));
    // Written by hand to look like the row of a program that ended without closing its connection.
    f.execute(
        "INSERT INTO tb_connections (application_name, user_code, database_name, process_id)"
        " VALUES ('120.002.t1.v1.0.0.1', '120.002', 'B2B', :PID)",
        {{"PID", ended}});

    // The view leaves out the ended process although its row is still in the table.
    EXPECT_EQ(column(f.query("SELECT application_name FROM vw_online_connections"), "application_name"),
              (QStringList{"test"}));
    EXPECT_EQ(registered(f), (QStringList{"120.002.t1.v1.0.0.1", "test"}));

    // Opening any connection clears such rows away; the name of the new one does not matter.
    auto next = f.openAnother(QStringLiteral("banner"));
    EXPECT_EQ(registered(f), (QStringList{"banner", "test"}));
}

TEST(ConnectionRegistry, TheStatementCountIsNotWrittenPerStatement) {
    EmbeddedFixture f;
    auto dealer = f.openAnother(QStringLiteral("120.001.t2.v1.0.0.1"));
    for (int i = 0; i < 5; ++i) dealer->query("SELECT 1");
    // With the default interval the five queries are not yet in the row, which spares a write for
    // each statement.
    EXPECT_EQ(f.query("SELECT statement_count FROM tb_connections WHERE user_code = '120.001'").value(0, 0),
              QVariant(0));
}

TEST(ConnectionRegistry, TheStatementCountReachesTheRowOutsideTransactions) {
    EmbeddedFixture f;
    auto dealer = openCounting(f, QStringLiteral("120.001.t2.v1.0.0.1"));
    const QString count = QStringLiteral("SELECT statement_count FROM tb_connections WHERE user_code = '120.001'");
    dealer->query("SELECT 1");
    dealer->execute("UPDATE tb_sepet SET miktar = miktar WHERE 1 = 0");
    dealer->query("SELECT 1");
    // query and execute both count: two queries and one update make three.
    EXPECT_EQ(f.query(count).value(0, 0), QVariant(3));

    // Inside the program's transaction the count waits: a rollback must not take it back.
    dealer->begin();
    dealer->query("SELECT 1");
    dealer->rollback();
    EXPECT_EQ(f.query(count).value(0, 0), QVariant(3));
    // The statement inside the transaction was counted but not written. This one, outside it,
    // writes the total: 3 + 1 + 1 = 5. begin and rollback do not count.
    dealer->query("SELECT 1");
    EXPECT_EQ(f.query(count).value(0, 0), QVariant(5));
}

TEST(ConnectionRegistry, TheOnlinePanelConditionIsReplacedTokenByToken) {
    const QList<TranslatedStatement> out = rewriteTsql(kOnlinePanel);
    // The whole subquery on the server's tables becomes a select from the view and keeps the
    // :DBFILTER parameter; the dbo. prefix of the function goes as well.
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out.first().sql,
              "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
              "from VW_CARIBAKIYE WHERE 1=1\n"
              "AND CARI_KOD IN (SELECT user_code FROM vw_online_connections WHERE database_name = :DBFILTER)\n"
              "ORDER BY CARI_KOD");

    // Other blanks and letter case are the same tokens.
    QString spaced = kOnlinePanel;
    spaced.replace(QLatin1Char('\t'), QLatin1String("   ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    spaced.replace(QLatin1String("inner join"), QLatin1String("INNER JOIN"));
    EXPECT_EQ(rewriteTsql(spaced).first().sql.count(QLatin1String("vw_online_connections")), 1);

    // Anything else that reads the server's connection tables is still refused.
    const char* const changed[] = {"program_name LIKE '%.t%'", "DB_NAME(dbid)=:DBFILTER", "dbid>0",
                                   "SUBSTRING(program_name,0,"};
    const char* const into[] = {"program_name LIKE '%.T%'", "DB_NAME(dbid)=:DB", "dbid>1", "SUBSTRING(program_name,1,"};
    // Both arrays run in step: entry i of the first is replaced by entry i of the second, one
    // change per round, and even a change as small as %.t% to %.T% must make the rewriter refuse
    // the text.
    for (size_t i = 0; i < std::size(changed); ++i) {
        QString text = kOnlinePanel;
        text.replace(QLatin1String(changed[i]), QLatin1String(into[i]));
        // Without this, a search text that no longer occurs in the query would leave it unchanged,
        // and the round would test nothing.
        ASSERT_NE(text, kOnlinePanel) << changed[i];
        EXPECT_THROW(rewriteTsql(text), DbError) << into[i];
    }
}

TEST(ConnectionRegistry, TheOnlinePanelListsTheCustomersConnectedToThatDatabase) {
    EmbeddedFixture f;
    auto first = f.openAnother(QStringLiteral("120.001.t2.v1.0.0.1"));
    auto second = f.openAnother(QStringLiteral("120.002.t1.v1.0.0.1"));
    // The same customer at a second terminal: two rows in the register but one line in the panel.
    auto again = f.openAnother(QStringLiteral("120.002.t3.v1.0.0.1"));
    auto banner = f.openAnother(QStringLiteral("banner"));
    auto representative = f.openAnother(QStringLiteral("P01.t5.v1.0.0.1"));
    // The database is registered as B2B, so the lower-case filter shows that letter case does not
    // matter.
    const Params params{{"VADE", 30}, {"DBFILTER", "b2b"}};

    // The banner has no user code and P01 is a representative, so neither adds a customer to the
    // list.
    EXPECT_EQ(column(f.query(kOnlinePanel, params), "CARI_KOD"), (QStringList{"120.001", "120.002"}));
    EXPECT_EQ(f.query(kOnlinePanel, {{"VADE", 30}, {"DBFILTER", "BASKA"}}).rowCount(), 0);

    // Both connections of 120.002 have to go, since one left open would keep the customer in the
    // list.
    second.reset();
    again.reset();
    EXPECT_EQ(column(f.query(kOnlinePanel, params), "CARI_KOD"), (QStringList{"120.001"}));
}

}  // namespace

namespace {

QString closeRecordOf(const QString& file) { return file + ".closed"; }

// The integrity checks one open runs, as the first open of a new run of the program.
int checksAtOpen(const QString& file) {
    forgetCheckedDatabaseFiles();
    const int before = embeddedIntegrityChecks();
    EmbeddedConnection c(EmbeddedOptions{file, 0});
    c.open(EmbeddedFixture::connectionString());
    return embeddedIntegrityChecks() - before;
}

}  // namespace

TEST(IntegrityCheck, AFileTheLastProgramClosedCleanlyOpensUncheckedWhileItIsUnchanged) {
    EmbeddedFixture f;
    const QString file = f.databasePath();
    auto banner = f.openAnother(QStringLiteral("banner"));
    // A program that opens the file while another has it open finds it as that one did.
    EXPECT_EQ(checksAtOpen(file), 0);

    // Only the last to close records the file; the record is its owner's only.
    f.embedded().close();
    EXPECT_FALSE(QFileInfo::exists(closeRecordOf(file)));
    banner->close();
    ASSERT_TRUE(QFileInfo::exists(closeRecordOf(file)));
    EXPECT_EQ(QFileInfo(closeRecordOf(file)).permissions().toInt() & 0x7077, 0x6000);

    EXPECT_EQ(checksAtOpen(file), 0);
    // That open and its close made a new record; opening removes it until then.
    EXPECT_EQ(checksAtOpen(file), 0);
    EmbeddedConnection open(EmbeddedOptions{file, 0});
    open.open(EmbeddedFixture::connectionString());
    EXPECT_FALSE(QFileInfo::exists(closeRecordOf(file)));
}

TEST(IntegrityCheck, ANewFileAFileChangedWhileClosedAndAnUncleanEndAreChecked) {
    EmbeddedFixture f;
    const QString file = f.databasePath();
    f.embedded().close();
    ASSERT_EQ(checksAtOpen(file), 0);

    // Another tool writes to the file while no program has it open.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM tb_sepet", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(checksAtOpen(file), 1);
    EXPECT_EQ(checksAtOpen(file), 0);

    // A program ends without closing it.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESVIRA_TEST_DATABASE"), file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), testChildArguments("endWithoutClosing"));
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(checksAtOpen(file), 1);
    EXPECT_EQ(checksAtOpen(file), 0);

    // Another database put in its place keeps the old file's record beside it.
    const EmbeddedFixture g;
    ASSERT_TRUE(QFileInfo::exists(closeRecordOf(file)));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(g.databasePath(), file));
    EXPECT_EQ(checksAtOpen(file), 1);
}
