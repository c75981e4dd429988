// The account statement procedures on the demo movements: 120.001 has a year of invoices,
// payments and returns and a previous year, 120.022 has no movements at all.
#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCommand.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class CariHareketProceduresTest : public ::testing::Test {
protected:
    // Must stay above c, because members are initialised in declaration order and c refers to a
    // connection that server hands out. gtest builds a new fixture object for every test.
    EmbeddedFixture server;
    Connection& c = server.connection();

    DataSet hareket(const QString& cari, double* borc = nullptr, double* alacak = nullptr) {
        ProcedureCommand command("ap_CariHareket");
        command.addInput("@CARIKOD", ParamType::String, cari)
            .addOutput("@TBORC", ParamType::Float)
            .addOutput("@TALACAK", ParamType::Float);
        DataSet rows = c.callProcedure(command, 90);
        if (borc) *borc = command.output("@TBORC").toDouble();
        if (alacak) *alacak = command.output("@TALACAK").toDouble();
        EXPECT_FALSE(command.output("@TBORC").isNull());
        return rows;
    }
};

TEST_F(CariHareketProceduresTest, StatementColumnsStandWhereTheLinksReadThem) {
    const DataSet rows = hareket("120.001");
    EXPECT_EQ(rows.columns(),
              QStringList({"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE",
                           "EBELGE", "KARGO", "UUID", "TIP", "KARGOHTML", "HAREKET_TURU"}));
    QSet<QString> kinds;
    int eBelge = 0, kargo = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        kinds << rows.text(r, "HAREKET_TURU");
        // A link cell says "Getir" exactly when its row has what the link opens.
        EXPECT_EQ(rows.text(r, 8) == "Getir", !rows.text(r, 10).isEmpty()) << r;
        EXPECT_EQ(rows.text(r, 9) == "Getir", !rows.text(r, 12).isEmpty()) << r;
        if (!rows.text(r, 10).isEmpty()) {
            ++eBelge;
            EXPECT_FALSE(rows.text(r, 11).isEmpty()) << r;
        }
        if (!rows.text(r, 12).isEmpty()) {
            ++kargo;
            // The demo page server's tracking page, which the demo workstation runs.
            EXPECT_TRUE(rows.text(r, 12).startsWith("http://127.0.0.1:8765/kargotakip?gonderi=")) << r;
        }
        if (r > 0) {
            EXPECT_LE(rows.dateTime(r - 1, "TARIH"), rows.dateTime(r, "TARIH")) << r;
        }
    }
    EXPECT_EQ(kinds, QSet<QString>({"B", "C", "D"}));
    EXPECT_GT(eBelge, 0);
    EXPECT_GT(kargo, 0);
    EXPECT_LT(eBelge, rows.rowCount());
}

TEST_F(CariHareketProceduresTest, TotalsAndTheRunningBalanceAddUpTheRows) {
    for (const char* cari : {"120.001", "120.002", "120.018"}) {
        // The totals start at -1 so that a value left unset cannot pass for a real total.
        double borc = -1, alacak = -1;
        const DataSet rows = hareket(cari, &borc, &alacak);
        ASSERT_GT(rows.rowCount(), 12) << cari;
        double b = 0, a = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            b += rows.real(r, "BORC");
            a += rows.real(r, "ALACAK");
            // BAKIYE is checked after each row against the debits minus credits read so far, so
            // the check depends on the row order and on a balance that starts from zero. With a
            // debit of 100 and then a credit of 40, the rows must show 100 and 60. The tolerance
            // of 0.005 is half a cent and absorbs floating-point noise.
            EXPECT_NEAR(rows.real(r, "BAKIYE"), b - a, 0.005) << cari << " " << r;
        }
        EXPECT_NEAR(borc, b, 0.005) << cari;
        EXPECT_NEAR(alacak, a, 0.005) << cari;
        // The customer lookup's balance is the same account.
        EXPECT_NEAR(c.query("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = :K", {{"K", cari}}).real(0, 0), b - a,
                    0.005);
    }
}

TEST_F(CariHareketProceduresTest, ACustomerWithoutMovementsHasNoRowsAndZeroTotals) {
    double borc = -1, alacak = -1;
    // An account without movements is a normal empty result. The -1 start values show that the
    // zeros below came from the procedure and were not simply left over.
    EXPECT_EQ(hareket("120.022", &borc, &alacak).rowCount(), 0);
    EXPECT_EQ(borc, 0);
    EXPECT_EQ(alacak, 0);
}

TEST_F(CariHareketProceduresTest, PrintedStatementHasTheRowsTotalsAndTheCustomersHeader) {
    ProcedureCommand command("ap_CariHareketDokumu");
    command.addInput("@CARIKOD", ParamType::String, "120.001");
    // The outputs are registered with their types before the call. The text outputs below also get
    // a length, 100 or 30.
    for (const char* o : {"@TBORC", "@TALACAK"}) command.addOutput(o, ParamType::Float);
    command.addOutput("@CARIISIM", ParamType::String, 100).addOutput("@CARIADRES", ParamType::String, 100);
    for (const char* o : {"@CARIL", "@CARIILCE", "@CARITEL"}) command.addOutput(o, ParamType::String, 30);
    const DataSet rows = c.callProcedure(command, 90);
    EXPECT_EQ(rows.columns(),
              QStringList({"TARIH", "BELGE_NO", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE", "ACIKLAMA"}));
    double borc = 0, alacak = 0;
    // The printed statement is compared with the screen statement of the same account instead of
    // with fixed figures, so the two procedures are held together even if the demo movements
    // change.
    const DataSet screen = hareket("120.001", &borc, &alacak);
    // This has to be an ASSERT, because the last row of both sets is read next and unequal counts
    // would make that comparison meaningless.
    ASSERT_EQ(rows.rowCount(), screen.rowCount());
    EXPECT_EQ(rows.text(rows.rowCount() - 1, "BELGE_NO"), screen.text(screen.rowCount() - 1, "BELGE_NO"));
    EXPECT_NEAR(command.output("@TBORC").toDouble(), borc, 0.005);
    EXPECT_NEAR(command.output("@TALACAK").toDouble(), alacak, 0.005);
    EXPECT_EQ(command.output("@CARIISIM").toString(), "YILDIRIM OTO YEDEK PARÇA TİC. LTD. ŞTİ.");
    EXPECT_EQ(command.output("@CARIADRES").toString(), "Sanayi Sitesi 4. Blok No: 12");
    EXPECT_EQ(command.output("@CARIL").toString(), "İSTANBUL");
    EXPECT_EQ(command.output("@CARIILCE").toString(), "BAYRAMPAŞA");
    EXPECT_EQ(command.output("@CARITEL").toString(), "0212 567 12 34");
}

TEST_F(CariHareketProceduresTest, OnlyTheFirstDealerHasAPreviousYear) {
    // This procedure returns its rows through a plain query with a bound value and has no output
    // parameters. The totals come from a second procedure further down.
    const DataSet rows = c.query("EXEC ap_OncekiSeneCariHareket :CARIKOD", {{"CARIKOD", "120.001"}});
    EXPECT_EQ(rows.columns(),
              QStringList({"TARIH", "BELGE_NO", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE", "ACIKLAMA"}));
    ASSERT_EQ(rows.rowCount(), 24);
    EXPECT_EQ(rows.dateTime(0, "TARIH").date().year(), 2025);
    double b = 0, a = 0;
    // The comma operator keeps both sums in the single statement of the loop body.
    for (int r = 0; r < rows.rowCount(); ++r) b += rows.real(r, "BORC"), a += rows.real(r, "ALACAK");
    // The totals procedure gives one row, with the debit total in column 0 and the credit total in
    // column 1.
    const DataSet toplam = c.query("EXEC ap_OncekiSeneCariToplam :CARIKOD", {{"CARIKOD", "120.001"}});
    ASSERT_EQ(toplam.rowCount(), 1);
    EXPECT_NEAR(toplam.real(0, 0), b, 0.005);
    EXPECT_NEAR(toplam.real(0, 1), a, 0.005);
    // The last running balance equals the year's debits minus its credits, so nothing is carried
    // in from before the first row.
    EXPECT_NEAR(rows.real(rows.rowCount() - 1, "BAKIYE"), b - a, 0.005);

    EXPECT_EQ(c.query("EXEC ap_OncekiSeneCariHareket :CARIKOD", {{"CARIKOD", "120.002"}}).rowCount(), 0);
}

TEST_F(CariHareketProceduresTest, PendingDocumentsLeaveOutTheCashedOnes) {
    const DataSet rows = c.query("EXEC ap_CekSenet :CARIKOD", {{"CARIKOD", "120.001"}});
    EXPECT_EQ(rows.columns(), QStringList({"EVRAK_TIPI", "EVRAKNO", "VADETARIH", "ASIL_BORCLU", "TUTAR", "EVRAK_BILGI",
                                           "CIRO_TARIH", "CIRO_ISIM", "SERINO"}));
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.text(0, "EVRAKNO"), "C0011");
    EXPECT_EQ(rows.text(1, "EVRAK_TIPI"), "Senet");
    EXPECT_EQ(c.query("EXEC ap_CekSenet :CARIKOD", {{"CARIKOD", "120.002"}}).rowCount(), 0);
}

TEST_F(CariHareketProceduresTest, BabsListsOneCustomerOrWithNullEveryOne) {
    const DataSet one = c.query("EXEC ap_BABS :CARIKOD", {{"CARIKOD", "120.001"}});
    EXPECT_EQ(one.columns(), QStringList({"CARI_KODU", "CARI_ISIM", "vergi_dairesi", "vergi_no", "AY", "BELGE_ADEDI",
                                          "TIP", "NETTOPLAM"}));
    ASSERT_GT(one.rowCount(), 0);
    QSet<QString> customers;
    // An invalid QVariant is bound as NULL, which this procedure takes as "no customer filter".
    const DataSet all = c.query("EXEC ap_BABS :CARIKOD", {{"CARIKOD", QVariant()}});
    for (int r = 0; r < all.rowCount(); ++r) {
        customers << all.text(r, "CARI_KODU");
        // Rows of the unfiltered list must reach 5000 in NETTOPLAM; exactly 5000 still passes.
        EXPECT_GE(all.real(r, "NETTOPLAM"), 5000) << r;
    }
    EXPECT_GT(customers.size(), 10);
    EXPECT_FALSE(customers.contains("120.022"));
    // The ASSERT on the row count above keeps this loop from passing on an empty list.
    for (int r = 0; r < one.rowCount(); ++r) EXPECT_EQ(one.text(r, "CARI_KODU"), "120.001");
}

TEST_F(CariHareketProceduresTest, PointsFollowTheInvoicesAndTheReturns) {
    // The demo movements of this account are removed first, so the three rows inserted next are
    // the whole input and the points can be worked out by hand.
    server.execute("DELETE FROM TBLCAHAR WHERE CARI_KOD = '120.005'");
    server.execute(
        "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU) VALUES "
        "('120.005', '2026-02-01', 'F1', 'Satış faturası', 1250, 0, 'B'), "
        "('120.005', '2026-02-02', 'T1', 'Tahsilat', 0, 900, 'D'), "
        "('120.005', '2026-02-03', 'I1', 'İade faturası', 0, 399, 'C')");
    const DataSet rows = c.query("EXEC ap_Puan :CARIKOD", {{"CARIKOD", "120.005"}});
    EXPECT_EQ(rows.columns(), QStringList({"TARIH", "BELGE_NO", "ACIKLAMA", "PUAN"}));
    // Three movements give two rows: the payment T1 earns no points and is left out.
    ASSERT_EQ(rows.rowCount(), 2);
    // One point per full 100, with the rest cut off towards zero. The invoice of 1250 gives 12.5,
    // so 12. The return of 399 gives -3.99, so -3; rounding or flooring would give -4.
    EXPECT_EQ(rows.integer(0, "PUAN"), 12);
    EXPECT_EQ(rows.integer(1, "PUAN"), -3);
}

}  // namespace
