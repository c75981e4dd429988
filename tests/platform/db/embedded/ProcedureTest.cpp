#include "BlankDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/PositionalExec.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace db;

namespace {

// Procedures written for these tests into a folder of their own.
const char* const kProcedures[][2] = {
    {"ap_OdemeIstekKaydet.sql",
     "-- A payment request; the number comes back as an output.\n"
     "CREATE PROCEDURE ap_OdemeIstekKaydet\n"
     "  @CARIKOD NVARCHAR(35), @TUMU BIT, @TUTAR FLOAT, @ODEMENO INT OUTPUT\n"
     "AS\n"
     "INSERT INTO tb_odeme (cari_kodu, tumu, tutar) VALUES (@CARIKOD, @TUMU, @TUTAR);\n"
     "SELECT last_insert_rowid() AS \"@ODEMENO\";\n"},
    {"ap_Sepet.sql",
     "CREATE PROCEDURE ap_Sepet @CARIKOD NVARCHAR(35), @BRUTTUTAR FLOAT OUTPUT, @KDV FLOAT OUTPUT,\n"
     "  @CARIISIM NVARCHAR(5) OUTPUT\n"
     "AS\n"
     "SELECT 'ilk' AS eski;\n"
     "SELECT stok_kodu, tutar, (SELECT SUM(tutar) FROM tb_satir WHERE cari_kodu = @CARIKOD) AS \"@BRUTTUTAR\",\n"
     "       'Uzun Cari İsmi' AS \"@CARIISIM\"\n"
     "  FROM tb_satir WHERE cari_kodu = @CARIKOD ORDER BY stok_kodu;\n"
     "SELECT 18.0 AS \"@KDV\";\n"},
    {"ap_SepetCariDegisim.sql",
     "CREATE PROCEDURE ap_SepetCariDegisim @ESKI NVARCHAR(35), @YENI NVARCHAR(35), @PLS NVARCHAR(10) = 'YOK',\n"
     "  @TUM BIT = 1\n"
     "AS\n"
     "UPDATE tb_satir SET cari_kodu = @YENI WHERE cari_kodu = @ESKI;\n"
     "SELECT @ESKI AS ESKI, @YENI AS YENI, @PLS AS PLS, @TUM AS TUM;\n"},
    {"ap_LoginKontrol.sql",
     "CREATE PROCEDURE ap_LoginKontrol @GIRISKODU NVARCHAR(35), @PASS NVARCHAR(32), @TERMINALNO INT,\n"
     "  @ISPLASIYER BIT, @ISKONTROL BIT\n"
     "AS\n"
     "SELECT @GIRISKODU AS GIRISKODU, @PASS AS PASS, @TERMINALNO AS TERMINALNO, @ISPLASIYER AS ISPLASIYER,\n"
     "       @ISKONTROL AS ISKONTROL;\n"},
    {"ap_Liste.sql",
     "CREATE PROCEDURE ap_Liste @MARKA NVARCHAR(30), @KOD NVARCHAR(35)\n"
     "AS\n"
     "SELECT stok_kodu FROM tb_satir WHERE (@MARKA IS NULL OR @MARKA = '') AND (@KOD IS NULL OR stok_kodu = @KOD)\n"
     " ORDER BY stok_kodu;\n"},
    {"ap_Bozuk.sql",
     "CREATE PROCEDURE ap_Bozuk @CARIKOD NVARCHAR(35)\n"
     "AS\n"
     "INSERT INTO tb_satir (cari_kodu, stok_kodu, tutar) VALUES (@CARIKOD, 'X', 1);\n"
     "SELECT * FROM tb_olmayan;\n"},
    {"ap_Tanimsiz.sql", "CREATE PROCEDURE ap_Tanimsiz @A INT AS SELECT @B AS B;\n"},
    {"ap_Yavas.sql",
     "CREATE PROCEDURE ap_Yavas @CARIKOD NVARCHAR(35) AS\n"
     "INSERT INTO tb_satir (cari_kodu, stok_kodu, tutar) VALUES (@CARIKOD, 'Y', 1);\n"
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) AS c FROM n WHERE i < 0;\n"},
    {"ap_Kirik.sql", "CREATE PROCEDURE ap_Kirik @A UNKNOWNTYPE AS SELECT 1;\n"},
};

// Gives each test its own procedure folder, a connection that uses it and two small tables.
// Several procedures are there to fail: ap_Bozuk and ap_Yavas insert a row before they break or
// hang, so that undoing can be checked, ap_Tanimsiz uses an undeclared variable and ap_Kirik an
// unknown type.
class ProcedureTest : public BlankDatabase {
protected:
    ProcedureTest() {
        for (const auto& p : kProcedures) {
            // Each QFile closes at the end of its loop pass, so all the texts are on disk before
            // the connection is opened on the folder.
            QFile f(procedures.filePath(QString::fromLatin1(p[0])));
            // An exception is used because the ASSERT macros of GoogleTest cannot be used in a
            // constructor.
            if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a procedure");
            f.write(p[1]);
        }
        server = open(QStringLiteral("test"), procedures.path());
        server->execute("CREATE TABLE tb_odeme (no INTEGER PRIMARY KEY, cari_kodu NVARCHAR(35), tumu BIT, tutar FLOAT)");
        server->execute("CREATE TABLE tb_satir (cari_kodu NVARCHAR(35) COLLATE NOCASE, stok_kodu NVARCHAR(35), tutar FLOAT)");
        // 'B' goes in before 'A' so that a missing ORDER BY would show. The amounts for 120.001
        // add up to 20.5 + 10 = 30.5.
        server->execute("INSERT INTO tb_satir VALUES ('120.001', 'B', 20.5), ('120.001', 'A', 10), ('120.002', 'C', 1)");
    }

    // Returns the first cell of the result as a number, not the number of rows, so it expects a
    // COUNT query.
    int rows(const char* sql) { return server->query(sql).value(0, 0).toInt(); }

    // Declared before server and therefore destroyed after it: the connection is gone before the
    // folder is deleted.
    QTemporaryDir procedures;
    std::unique_ptr<EmbeddedConnection> server;
};

TEST_F(ProcedureTest, ACommandGetsOutputsFromAnOutputOnlySelect) {
    ProcedureCommand cmd("ap_OdemeIstekKaydet");
    cmd.addInput("@CARIKOD", ParamType::String, "120.001")
        .addInput("@TUMU", ParamType::Boolean, true)
        .addInput("@TUTAR", ParamType::Float, 99.5)
        .addOutput("@ODEMENO", ParamType::Integer);
    // The only SELECT in the body has the single column "@ODEMENO"; once that is taken as an
    // output nothing is left, so the result has no columns.
    const DataSet result = server->callProcedure(cmd);
    EXPECT_EQ(result.columnCount(), 0);  // executed without a row set
    EXPECT_EQ(cmd.output("ODEMENO"), QVariant(1));
    // A command can be run again: its inputs stay set and the output is overwritten. The table's
    // key rises from 1 to 2. Outputs are found with or without the @ and in any case.
    server->callProcedure(cmd);
    EXPECT_EQ(cmd.output("@odemeno"), QVariant(2));
    EXPECT_EQ(server->query("SELECT tumu, tutar FROM tb_odeme WHERE no = 2").value(0, "tumu"), QVariant(true));
}

TEST_F(ProcedureTest, TheLastRowSetIsTheResultAndItsOutputColumnsAreDropped) {
    ProcedureCommand cmd("AP_SEPET");  // names are found without regard to case
    cmd.addInput("CARIKOD", ParamType::String, "120.001")
        .addOutput("BRUTTUTAR", ParamType::Float, 0, 0.0)
        .addOutput("KDV", ParamType::Float, 0, 0.0)
        .addOutput("CARIISIM", ParamType::String, 100);
    // The body has three SELECTs. The first is dropped because a later one also returns rows, the
    // second gives the result, and the third holds only "@KDV", so it sets that output without
    // replacing the rows.
    const DataSet result = server->callProcedure(cmd);
    EXPECT_EQ(result.columns(), QStringList({"stok_kodu", "tutar"}));
    ASSERT_EQ(result.rowCount(), 2);
    EXPECT_EQ(result.value(0, "stok_kodu").toString(), "A");
    EXPECT_EQ(result.value(1, "tutar"), QVariant(20.5));
    // The sum stands in a column of the second SELECT, repeated on both rows; it is read as an
    // output and removed from the result.
    EXPECT_EQ(cmd.output("BRUTTUTAR"), QVariant(30.5));
    EXPECT_EQ(cmd.output("KDV"), QVariant(18.0));
    // The length declared in the procedure wins over the 100 given by the caller; the fifth
    // character is the space.
    EXPECT_EQ(cmd.output("CARIISIM").toString(), "Uzun ");  // the file declares five characters

    // The same call by text: the outputs have nowhere to go, the rows are the same.
    const DataSet byText = server->query("EXEC ap_Sepet :CARIKOD", {{"CARIKOD", "120.001"}});
    EXPECT_EQ(byText.columns(), result.columns());
    EXPECT_EQ(byText.rowCount(), 2);
}

TEST_F(ProcedureTest, ANullTextBindsEmptyAndOnlyANullVariantBindsNull) {
    const QList<QVariant> given = {QString(), QString(""), QVariant(), QVariant(QMetaType::fromType<QString>())};
    const QList<bool> null = {false, false, true, true};
    auto check = [&](const DataSet& d, const char* how) {
        ASSERT_EQ(d.rowCount(), 1) << how;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.value(0, i).isNull(), null[i]) << how;
            if (!null[i]) {
                EXPECT_EQ(d.value(0, i), QVariant(QString(""))) << how;
            }
        }
    };
    check(server->query("SELECT :A AS a, :B AS b, :C AS c, :D AS d",
                        {{"A", given[0]}, {"B", given[1]}, {"C", given[2]}, {"D", given[3]}}),
          "statement");
    check(server->query("EXEC ap_LoginKontrol :A,:B,:C,:D,:E",
                        {{"A", given[0]}, {"B", given[1]}, {"C", given[2]}, {"D", given[3]}, {"E", false}}),
          "EXEC text");
    ProcedureCommand cmd("ap_LoginKontrol");
    cmd.addInput("GIRISKODU", ParamType::String, given[0])
        .addInput("PASS", ParamType::String, given[1])
        .addInput("TERMINALNO", ParamType::String, given[2])
        .addInput("ISPLASIYER", ParamType::String, given[3])
        .addInput("ISKONTROL", ParamType::Boolean, false);
    check(server->callProcedure(cmd), "procedure command");
}

TEST_F(ProcedureTest, ExecTextPassesArgumentsByPosition) {
    // The placeholders' names differ from the declared ones; the order decides.
    DataSet d = server->query("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod",
                              {{"YeniCariKod", "120.009"}, {"EskiCariKod", "120.002"}});
    // The values are bound in the opposite order to the placeholders. A name only links a value to
    // its placeholder; the placeholder's position then selects the declared parameter, so
    // :EskiCariKod fills @ESKI.
    EXPECT_EQ(d.value(0, "ESKI").toString(), "120.002");
    EXPECT_EQ(d.value(0, "YENI").toString(), "120.009");
    EXPECT_EQ(d.value(0, "PLS").toString(), "YOK");  // left out: the declared default
    EXPECT_EQ(d.value(0, "TUM"), QVariant(1));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir WHERE cari_kodu = '120.009'"), 1);

    // An explicit NULL is passed on as null and does not bring back the default 'YOK', unlike an
    // argument that is left out. The doubled apostrophe inside the literal stands for one.
    d = server->query("exec dbo.ap_SepetCariDegisim 'yok', 'O''Brien', NULL, 0");
    EXPECT_EQ(d.value(0, "YENI").toString(), "O'Brien");
    EXPECT_TRUE(d.value(0, "PLS").isNull());
    EXPECT_EQ(d.value(0, "TUM"), QVariant(0));

    // A named argument may follow positional ones. @PLS is skipped in between and keeps its
    // default.
    d = server->query("EXEC ap_SepetCariDegisim :A, :B, @TUM = 0", {{"A", "x"}, {"B", "y"}});
    EXPECT_EQ(d.value(0, "PLS").toString(), "YOK");
    EXPECT_EQ(d.value(0, "TUM"), QVariant(0));

    // Five arguments for four declared parameters, and below a name that is not declared, are both
    // refused rather than ignored.
    EXPECT_THROW(server->query("EXEC ap_SepetCariDegisim :A,:B,:C,:D,:E"), DbError);
    EXPECT_THROW(server->query("EXEC ap_SepetCariDegisim @YOK = 1"), DbError);
}

TEST_F(ProcedureTest, ExecWithoutPlaceholdersTakesTheParametersInBindOrder) {
    // The text has no placeholders, so the order of this list matters: the first value goes to the
    // first declared parameter and so on.
    const DataSet d = server->query("EXEC ap_LoginKontrol", {{"GIRISKODU", "120.001"},
                                                              {"PASS", "FE01CE2A7FBAC8FAFAED7C982A04E229"},
                                                              {"TERMINALNO", 3},
                                                              {"ISPLASIYER", true},
                                                              {"ISKONTROL", false}});
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.value(0, "GIRISKODU").toString(), "120.001");
    EXPECT_EQ(d.value(0, "PASS").toString(), "FE01CE2A7FBAC8FAFAED7C982A04E229");
    EXPECT_EQ(d.value(0, "TERMINALNO").toInt(), 3);
    EXPECT_EQ(d.value(0, "ISPLASIYER").toInt(), 1);
    EXPECT_EQ(d.value(0, "ISKONTROL").toInt(), 0);
    // Bare procedure name, as the search-log report sends it.
    EXPECT_EQ(server->query("ap_Liste :MARKA,:KOD", {{"KOD", "A"}}).rowCount(), 1);
}

TEST_F(ProcedureTest, APositionalExecFillsTheDeclaredParametersInOrder) {
    // The placeholders are named after the other parameter on purpose: only the order counts.
    DataSet d = PositionalExec("ap_SepetCariDegisim").arg("YENI", "120.001").arg("ESKI", "120.009").query(*server);
    EXPECT_EQ(d.text(0, "ESKI"), "120.001");
    EXPECT_EQ(d.text(0, "YENI"), "120.009");
    EXPECT_EQ(d.text(0, "PLS"), "YOK");
    // Both rows of 120.001 were moved, which confirms that the first argument arrived as @ESKI
    // even though it was named YENI.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir WHERE cari_kodu = '120.009'"), 2);

    // The dbo. prefix is accepted here too, and an empty QVariant arrives as null without shifting
    // the other positions.
    d = execProcedure(*server, "dbo.ap_LoginKontrol", {"120.001", "FE01", 3, true, QVariant()});
    EXPECT_EQ(d.text(0, "GIRISKODU"), "120.001");
    EXPECT_EQ(d.text(0, "PASS"), "FE01");
    EXPECT_EQ(d.integer(0, "TERMINALNO"), 3);
    EXPECT_TRUE(d.boolean(0, "ISPLASIYER"));
    EXPECT_TRUE(d.value(0, "ISKONTROL").isNull());

    EXPECT_THROW(execProcedure(*server, "ap_SepetCariDegisim", {1, 2, 3, 4, 5}), DbError);  // too many
}

TEST_F(ProcedureTest, NullParametersMeanAll) {
    // An unbound placeholder, or below an argument left out altogether, reaches the body as null
    // even though ap_Liste declares no defaults. The body treats null as no filter, so all three
    // rows come back.
    EXPECT_EQ(server->query("EXEC ap_Liste :MARKA,:KOD").rowCount(), 3);
    EXPECT_EQ(server->query("EXEC ap_Liste").rowCount(), 3);
    EXPECT_EQ(server->query("EXEC ap_Liste :MARKA,:KOD", {{"MARKA", ""}, {"KOD", "C"}}).rowCount(), 1);
}

TEST_F(ProcedureTest, AFailingBodyIsUndoneAndReported) {
    try {
        server->query("EXEC ap_Bozuk :CARIKOD", {{"CARIKOD", "120.005"}});
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "no such table: tb_olmayan");
        // The statement in the error holds both the call as it was sent and the body statement
        // that failed, so the faulty line can be found from the error alone.
        EXPECT_TRUE(e.statement().startsWith("EXEC ap_Bozuk :CARIKOD")) << e.statement().toStdString();
        EXPECT_TRUE(e.statement().contains("SELECT * FROM tb_olmayan"));
    }
    // ap_Bozuk inserts this row before its second statement fails, so a count of 0 shows that the
    // insert was taken back.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir WHERE cari_kodu = '120.005'"), 0);
    EXPECT_FALSE(server->inTransaction());

    // Inside a transaction only the procedure's own work is undone.
    server->begin();
    server->execute("INSERT INTO tb_satir VALUES ('120.006', 'Z', 1)");
    EXPECT_THROW(server->execute("EXEC ap_Bozuk :CARIKOD", {{"CARIKOD", "120.006"}}), DbError);
    EXPECT_TRUE(server->inTransaction());
    // The one row is the 'Z' inserted by the test; the 'X' row that ap_Bozuk added for the same
    // code is gone, and the outer transaction stays open.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir WHERE cari_kodu = '120.006'"), 1);
    // A procedure that succeeds must not commit the caller's transaction. It renames the code to
    // 120.007, and after the rollback neither code may remain.
    server->query("EXEC ap_SepetCariDegisim '120.006', '120.007'");
    server->rollback();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir WHERE cari_kodu IN ('120.006', '120.007')"), 0);
}

TEST_F(ProcedureTest, ATimedOutProcedureLeavesNothingBehind) {
    try {
        // ap_Yavas inserts a row and then starts an endless recursion, so the limit strikes after
        // the table has changed; the insert must be undone as for any other failure.
        server->query("EXEC ap_Yavas :C", {{"C", "120.008"}}, 1);
        ADD_FAILURE() << "no time-out";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "Query timeout expired");
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir WHERE cari_kodu = '120.008'"), 0);
    EXPECT_FALSE(server->inTransaction());
}

TEST_F(ProcedureTest, AWriteLockHeldElsewhereEndsInABusyErrorLongBeforeTheCommandTimeOut) {
    using namespace std::chrono;
    // Another workstation holds the write lock, as a transfer does while it runs.
    auto holder = open(QStringLiteral("holder"), procedures.path());
    holder->begin();
    holder->execute("INSERT INTO tb_satir VALUES ('120.009', 'H', 1)");

    const struct {
        const char* what;
        std::function<void(Connection&)> write;
    } cases[] = {
        {"statement", [](Connection& w) { w.execute("UPDATE tb_satir SET tutar = 2"); }},
        {"EXEC text",
         [](Connection& w) {
             w.query("EXEC ap_OdemeIstekKaydet :C,:T,:U", {{"C", "120.001"}, {"T", true}, {"U", 5.0}});
         }},
        {"procedure command",
         [](Connection& w) {
             ProcedureCommand cmd("ap_OdemeIstekKaydet");
             cmd.addInput("CARIKOD", ParamType::String, "120.001")
                 .addInput("TUMU", ParamType::Boolean, true)
                 .addInput("TUTAR", ParamType::Float, 5.0)
                 .addOutput("ODEMENO", ParamType::Integer);
             w.callProcedure(cmd);
         }},
        {"transaction", [](Connection& w) { w.begin(); }},
    };
    constexpr size_t n = std::size(cases);
    // The writers wait side by side, each on a connection of its own.
    std::vector<std::unique_ptr<EmbeddedConnection>> writers;
    for (size_t i = 0; i < n; ++i) writers.push_back(open(QStringLiteral("writer"), procedures.path()));
    struct Outcome {
        bool busy = false;
        QString message = QStringLiteral("no error");
        milliseconds waited{};
    };
    std::vector<Outcome> outcomes(n);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            const auto from = steady_clock::now();
            try {
                cases[i].write(*writers[i]);
            } catch (const DbError& e) {
                outcomes[i].busy = e.isBusy();
                outcomes[i].message = e.message();
            }
            outcomes[i].waited = duration_cast<milliseconds>(steady_clock::now() - from);
        });
    // Reading goes on meanwhile.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir"), 3);
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_TRUE(outcomes[i].busy) << outcomes[i].message.toStdString();
        // It waited for the lock a while, never the command time-out of long statements.
        EXPECT_GE(outcomes[i].waited, kEmbeddedLockWait / 2);
        EXPECT_LT(outcomes[i].waited, seconds(kDefaultTimeout) - seconds(10));
        EXPECT_FALSE(writers[i]->inTransaction());
    }

    // A lock given up within the wait is waited for.
    std::thread release([&] {
        std::this_thread::sleep_for(milliseconds(200));
        holder->commit();
    });
    EXPECT_NO_THROW(writers[0]->execute("UPDATE tb_satir SET tutar = 3 WHERE cari_kodu = '120.009'"));
    release.join();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tb_satir WHERE tutar = 3"), 1);
}

TEST_F(ProcedureTest, UnknownNamesAreErrorsThatNameThem) {
    // Returns the error text, or "no error" if nothing was thrown, so a call that wrongly succeeds
    // shows up as a plain mismatch.
    auto message = [&](auto call) -> std::string {
        try {
            call();
        } catch (const DbError& e) {
            return e.message().toStdString();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { server->query("EXEC ap_Yok :A"); }), "Could not find stored procedure 'ap_Yok'.");
    ProcedureCommand cmd("ap_Yok2");
    EXPECT_EQ(message([&] { server->callProcedure(cmd); }), "Could not find stored procedure 'ap_Yok2'.");
    // A variable that the procedure does not declare is an error, whereas a placeholder without a
    // bound value is just null.
    EXPECT_EQ(message([&] { server->query("EXEC ap_Tanimsiz 1"); }), "Must declare the scalar variable \"@B\".");
    ProcedureCommand extra("ap_Liste");
    // A ProcedureCommand matches parameters by name, so one that the procedure does not declare is
    // refused, and the message repeats the name as the caller wrote it.
    extra.addInput("@FAZLA", ParamType::String, "x");
    EXPECT_EQ(message([&] { server->callProcedure(extra); }), "@FAZLA is not a parameter for procedure ap_Liste.");
    // Only the file name is checked: whatever the wording, the message must lead to the procedure
    // file that could not be read.
    const std::string broken = message([&] { server->query("EXEC ap_Kirik 1"); });
    EXPECT_NE(broken.find("ap_Kirik.sql"), std::string::npos) << broken;
}

}  // namespace
