// The statements of the finance page, the balance caption and the link rules.
#include "ScriptedConnection.h"
#include "finance/FinanceQueries.h"

#include <gtest/gtest.h>

using namespace finance;

// The customer code must travel as a parameter and not inside the statement text. The wrappers
// return different types, so each is put in a lambda that drops its result.
TEST(FinanceQueries, ExecStatementsPassTheCustomerCode) {
    struct Case {
        std::function<void(db::Connection&)> call;
        QString sql;
    };
    const QList<Case> cases = {
        {[](db::Connection& c) { oncekiSeneCariHareket(c, "120.001"); }, "EXEC ap_OncekiSeneCariHareket :CARIKOD"},
        {[](db::Connection& c) { oncekiSeneCariToplam(c, "120.001"); }, "EXEC ap_OncekiSeneCariToplam :CARIKOD"},
        {[](db::Connection& c) { cekSenet(c, "120.001"); }, "EXEC ap_CekSenet :CARIKOD"},
        {[](db::Connection& c) { babs(c, "120.001"); }, "EXEC ap_BABS :CARIKOD"},
        {[](db::Connection& c) { puan(c, "120.001"); }, "EXEC ap_Puan :CARIKOD"},
    };
    for (const Case& k : cases) {
        // A new connection for each case, so the call count belongs to one wrapper alone. Nothing
        // is scripted on it: the wrappers must also get through a reply without prepared rows.
        ScriptedConnection server;
        k.call(server);
        // ASSERT and not EXPECT, because first() below needs a call to exist.
        ASSERT_EQ(server.calls().size(), 1) << k.sql.toStdString();
        EXPECT_EQ(server.calls().first().sql, k.sql);
        EXPECT_EQ(server.calls().first().params.size(), 1) << k.sql.toStdString();
        EXPECT_EQ(server.calls().first().params.value("CARIKOD"), QVariant("120.001")) << k.sql.toStdString();
    }
}

TEST(FinanceQueries, BabsOfEveryCustomerSendsNull) {
    ScriptedConnection server;
    babs(server, QVariant());
    ASSERT_EQ(server.calls().size(), 1);
    // A null value alone would not tell a parameter sent as null from one left out, so the
    // presence of the key is checked as well. The statement names :CARIKOD and needs it bound.
    EXPECT_TRUE(server.calls().first().params.value("CARIKOD").isNull());
    EXPECT_TRUE(server.calls().first().params.contains("CARIKOD"));
}

TEST(FinanceQueries, PriorYearTotalsAreReadByPosition) {
    ScriptedConnection server;
    // The column names are deliberately meaningless: the first column is the debit and the second
    // the credit, whatever the procedure calls them.
    server.on("ap_OncekiSeneCariToplam", makeDataSet({"A", "B"}, {{1500.25, 700.5}}));
    const StatementTotals totals = oncekiSeneCariToplam(server, "120.001");
    EXPECT_DOUBLE_EQ(totals.borc, 1500.25);
    EXPECT_DOUBLE_EQ(totals.alacak, 700.5);
}

// The rows come back as the result set and the totals as output parameters. That is why the result
// keeps its command: statementTotals() reads the outputs from it afterwards.
TEST(FinanceQueries, StatementIsAProcedureCommandWithTwoOutputs) {
    ScriptedConnection server;
    server.onProcedure("ap_CariHareket", makeDataSet({"TARIH"}, {{"2026-01-05"}}),
                       {{"@TBORC", 1200.5}, {"@TALACAK", 200.25}});
    const CariHareketSonucu result = cariHareket(server, "120.001");
    ASSERT_EQ(server.calls().size(), 1);
    const auto& call = server.calls().first();
    EXPECT_EQ(call.kind, ScriptedConnection::Call::Procedure);
    EXPECT_EQ(call.sql, "ap_CariHareket");
    EXPECT_EQ(call.timeout, 90);
    EXPECT_EQ(call.params.value("@CARIKOD"), QVariant("120.001"));
    const QList<db::ProcedureParam>& params = result.command.params();
    // The order is fixed too: the customer code comes first, then the two outputs that are indexed
    // below.
    ASSERT_EQ(params.size(), 3);
    EXPECT_EQ(params[1].name, "@TBORC");
    EXPECT_EQ(params[1].direction, db::ParamDirection::Output);
    EXPECT_EQ(params[2].name, "@TALACAK");
    const StatementTotals totals = statementTotals(result.command);
    EXPECT_DOUBLE_EQ(totals.borc, 1200.5);
    EXPECT_DOUBLE_EQ(totals.alacak, 200.25);
}

TEST(FinanceQueries, MissingOrNonNumericTotalsAreErrors) {
    // Two ways to fail: the debit output is absent, or it is there but is not a number. Neither
    // may be taken as zero, which would show a wrong balance.
    for (const db::Params& outputs : {db::Params{{"@TALACAK", 1.0}}, db::Params{{"@TBORC", "x"}, {"@TALACAK", 1.0}}}) {
        ScriptedConnection server;
        server.onProcedure("ap_CariHareket", makeDataSet({"TARIH"}, {{"2026-01-05"}}), outputs);
        // This call stands outside EXPECT_THROW on purpose. Loading the rows must succeed, and
        // only reading the totals fails, so a caller can still show the rows.
        const CariHareketSonucu result = cariHareket(server, "120.001");
        EXPECT_THROW(statementTotals(result.command), db::DbError);
    }
}

// The statement is the same for every terminal and fetches all twelve columns; the terminal number
// only picks one from the row. Terminal 3 gives sifre3, here "DIGEST3". The values checked are the
// first, one inside and the last.
TEST(FinanceQueries, PasswordColumnFollowsTheTerminal) {
    QList<QVariant> row;
    for (int i = 1; i <= 12; ++i) row << QString("DIGEST%1").arg(i);
    QStringList columns;
    for (int i = 1; i <= 12; ++i) columns << QString("sifre%1").arg(i);
    for (int terminal : {1, 3, 12}) {
        ScriptedConnection server;
        server.on("tb_carisabit", makeDataSet(columns, {row}));
        EXPECT_EQ(hesapSifresi(server, "120.001", terminal), QString("DIGEST%1").arg(terminal));
        ASSERT_EQ(server.calls().size(), 1);
        EXPECT_EQ(server.calls().first().sql,
                  "SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from\n"
                  " tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod");
        EXPECT_EQ(server.calls().first().params.size(), 1);
        EXPECT_EQ(server.calls().first().params.value("cari_kod"), QVariant("120.001"));
    }
    ScriptedConnection none;
    none.on("tb_carisabit", makeDataSet(columns, {}));
    // No row for the customer is reported as no value, which a caller can tell from a stored
    // password that does not match.
    EXPECT_EQ(hesapSifresi(none, "120.001", 2), std::nullopt);
}

// The value is the distance between the two sums, and the caption carries the sign: 50 against 200
// gives 150 and "Alacak Bakiye". The debit side is named only when it is strictly larger, so equal
// sums, 0 and 0 included, fall to "Alacak Bakiye".
TEST(FinanceQueries, BalanceCaptionNamesTheSide) {
    struct Case {
        double borc, alacak, value;
        const char* caption;
    };
    for (const Case& k :
         {Case{300, 100, 200, "Borç Bakiye"}, Case{100, 100, 0, "Alacak Bakiye"}, Case{50, 200, 150, "Alacak Bakiye"},
          Case{0.01, 0, 0.01, "Borç Bakiye"}, Case{0, 0, 0, "Alacak Bakiye"}}) {
        const Balance b = balanceOf(k.borc, k.alacak);
        EXPECT_DOUBLE_EQ(b.value, k.value) << k.borc << " " << k.alacak;
        EXPECT_EQ(b.caption, QString::fromUtf8(k.caption)) << k.borc << " " << k.alacak;
    }
}

// Columns 8 and 9 are links and act only on the exact text "Getir"; "getir" and " Getir" do
// nothing and do not fall back to the invoice. Columns 0 to 7 open the invoice for the kinds B and
// C, but not for the payment D. Columns past the links, a row past the end and column -1 give
// None.
TEST(FinanceQueries, StatementClickDependsOnTheCellAndTheMovementKind) {
    const db::DataSet rows = makeDataSet(
        {"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE", "EBELGE", "KARGO",
         "UUID", "TIP", "KARGOHTML", "HAREKET_TURU"},
        {{"2026-01-05", "F1", "Satış", "P01", {}, 100, 0, 100, "Getir", "Getir", "U1", "EFATURA", "https://k/1", "B"},
         {"2026-01-06", "T1", "Tahsilat", "P01", {}, 0, 50, 50, "", "", {}, {}, {}, "D"},
         {"2026-01-07", "I1", "İade", "P01", {}, 0, 10, 40, "getir", " Getir", "U2", "EFATURA", "x", "C"}});
    struct Case {
        int row, column;
        StatementAction action;
    };
    for (const Case& k :
         {Case{0, 8, StatementAction::EBelge}, Case{0, 9, StatementAction::Kargo}, Case{0, 0, StatementAction::Invoice},
          Case{0, 7, StatementAction::Invoice}, Case{1, 2, StatementAction::None}, Case{1, 8, StatementAction::None},
          Case{1, 9, StatementAction::None}, Case{2, 8, StatementAction::None}, Case{2, 9, StatementAction::None},
          Case{2, 1, StatementAction::Invoice}, Case{0, 10, StatementAction::None}, Case{3, 0, StatementAction::None},
          Case{0, -1, StatementAction::None}})
        EXPECT_EQ(statementAction(rows, k.row, k.column), k.action) << k.row << "," << k.column;
}

TEST(FinanceQueries, EDocumentAddressEncodesItsValues) {
    EXPECT_EQ(eBelgeAddress("https://ebelge.example/", "36", "AB-12", "EFATURA").toString(QUrl::FullyEncoded),
              "https://ebelge.example/home/index?MusteriId=36&uuid=AB-12&Tip=EFATURA");
    const QUrl tricky = eBelgeAddress("https://ebelge.example/", "3 6", "A&Tip=X#frag", "E+F%");
    EXPECT_EQ(tricky.toString(QUrl::FullyEncoded),
              "https://ebelge.example/home/index?MusteriId=3%206&uuid=A%26Tip%3DX%23frag&Tip=E%2BF%25");
    EXPECT_TRUE(tricky.fragment().isEmpty());
    EXPECT_EQ(tricky.host(), "ebelge.example");
    // Without a web address for a base (the empty default among them) there is no address.
    for (const char* base : {"", " ", "ebelge.example/", "/ebelge/", "file:///tmp/", "javascript:alert(1)//"})
        EXPECT_FALSE(eBelgeAddress(QString::fromUtf8(base), "36", "AB-12", "EFATURA").isValid()) << base;
}

TEST(FinanceQueries, CargoAddressOpensOnlyWebAddresses) {
    struct Case {
        const char* text;
        bool opens;
    };
    for (const Case& k : {Case{"https://kargo.example/takip?no=1", true}, Case{"HTTP://kargo.example/t", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"ftp://kargo.example/x", false}, Case{"kargo.example/takip", false},
                          Case{"/usr/bin/xterm", false}, Case{"", false}, Case{"https://", false}}) {
        const QUrl address = kargoAddress(QString::fromUtf8(k.text));
        EXPECT_EQ(address.isValid(), k.opens) << k.text;
        if (k.opens) {
            EXPECT_EQ(address, QUrl(QString::fromUtf8(k.text)));
        }
    }
}
