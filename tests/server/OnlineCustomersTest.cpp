// What the representatives' customer selection reads from the embedded server: the overdue
// debt of the customer panel, the open-basket views of the lookups and the list of the
// customers connected now.

#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/embedded/AgingFunction.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace db;

namespace {

// The SQL function is evaluated per customer row, with that row's BAKIYE, the bound :VADE as the
// threshold in days and a fixed horizon of 720 days. The 'T.%' filter keeps the demo customers
// out, so the tests see just the accounts they create themselves.
const QString kPanel = QStringLiteral(
    "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
    "from VW_CARIBAKIYE WHERE 1=1\nAND CARI_KOD LIKE 'T.%'\nORDER BY CARI_KOD");

class OnlineCustomersTest : public ::testing::Test {
protected:
    EmbeddedFixture server;
    Connection& c = server.connection();

    // Creates an account whose code should start with "T.", or the panel query will not find it.
    // The representative given here belongs to the customer and is separate from the one stored on
    // a basket line.
    void customer(const char* code, const char* representative = "P01") {
        c.execute(
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, ILCE, PLASIYER_KODU)"
            " VALUES (:KOD, :ISIM, 'ANKARA', 'ÇANKAYA', :PLS)",
            {{"KOD", code}, {"ISIM", QString::fromLatin1(code) + " TİCARET"}, {"PLS", representative}});
    }
    // A movement `daysAgo` days before today; a negative value lies ahead.
    void movement(const char* code, int daysAgo, double debit, double credit, bool dueDate = true) {
        // The sign is flipped for SQLite's date modifier: 20 becomes '-20 days' and -10 becomes
        // '10 days', which lies ahead. 'localtime' makes the day the local one and not the UTC
        // one.
        const QString day =
            QStringLiteral("strftime('%Y-%m-%d 00:00:00.000', 'now', 'localtime', '%1 days')").arg(-daysAgo);
        // The day is an SQL expression, so it is joined into the statement; bound as a value it
        // would be stored as plain text. With dueDate the day goes into VADE_TARIHI and TARIH is
        // set 200 days back, so ageing by the wrong column would change the result. Without it the
        // day goes into TARIH and VADE_TARIHI is NULL.
        c.execute("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) VALUES (:KOD, " +
                      (dueDate ? QStringLiteral("date('now', 'localtime', '-200 days'), ") + day : day + ", NULL") +
                      ", :BORC, :ALACAK)",
                  {{"KOD", code}, {"BORC", debit}, {"ALACAK", credit}});
    }
    // Runs the panel query for one threshold and keys the amounts by customer code, so comparing
    // the whole map also catches a missing or an extra customer.
    QMap<QString, double> overdue(int days) {
        const DataSet rows = c.query(kPanel, {{"VADE", days}});
        QMap<QString, double> out;
        for (int r = 0; r < rows.rowCount(); ++r) out[rows.text(r, "CARI_KOD")] = rows.value(r, "GECIKME").toDouble();
        return out;
    }
    // Adds one basket line. An empty representative makes it the dealer's own line, with
    // plasiyermi 'H' instead of 'E'. A specialPrice of 0 means that the list price counts.
    void line(const char* customer, const QString& stock, double quantity, const char* representative,
              double specialPrice, const char* at) {
        c.execute(
            "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, OZELFIYAT,"
            " kayit_zamani) VALUES (:CARI, :STOK, :MIKTAR, :PLSMI, :PLS, :OZEL, :ZAMAN)",
            {{"CARI", customer},
             {"STOK", stock},
             {"MIKTAR", quantity},
             {"PLSMI", *representative ? "E" : "H"},
             {"PLS", representative},
             {"OZEL", specialPrice},
             {"ZAMAN", at}});
    }
};

TEST(OverdueDebt, CreditsSettleTheOldestDebtsFirst) {
    // A fixed day is passed to overdueDebt, so these cases do not depend on the clock.
    const QDate today(2026, 6, 30);
    auto at = [&](int daysAgo) { return today.addDays(-daysAgo); };
    // The credit of 300 goes against the oldest debt of 1000 and leaves 700. Past 30 days that is
    // all there is, so 700. Past 10 days the 400 from 20 days ago joins in, giving 1100. The 500
    // falls due in ten days and is not overdue under either threshold.
    const QList<AccountMovement> account{{at(100), 1000, 0}, {at(20), 400, 0}, {at(-10), 500, 0}, {at(50), 0, 300}};
    // The expected values pin the edges of the rule. A debt counts when its age is strictly
    // greater than the threshold: 30 days against 30 gives 0, and 1 day against 0 counts. The
    // result is capped by the balance, so 1100 becomes 200, and a negative balance gives 0. Debts
    // beyond 720 days are not reported but still use up credit first: a credit of 300 clears the
    // 250 from 800 days ago, and the remaining 50 reduces the 100 to 50.
    struct Case {
        const char* name;
        QList<AccountMovement> movements;
        double balance;
        int days;
        double expected;
    } const cases[] = {
        {"the oldest invoice keeps what the payment left", account, 1600, 30, 700},
        {"a lower threshold takes the next invoice in", account, 1600, 10, 1100},
        {"an invoice due today is not overdue yet", {{at(0), 250, 0}}, 250, 0, 0},
        {"an invoice due yesterday is", {{at(1), 250, 0}}, 250, 0, 250},
        {"exactly the threshold is not past it", {{at(30), 250, 0}}, 250, 30, 0},
        {"the balance caps the sum", account, 200, 10, 200},
        {"a customer in credit owes nothing", {{at(60), 500, 0}, {at(10), 0, 700}}, -200, 30, 0},
        {"paid in full", {{at(90), 800, 0}, {at(80), 0, 800}}, 0, 30, 0},
        {"beyond the horizon is left out", {{at(800), 250, 0}, {at(40), 100, 0}}, 350, 30, 100},
        {"but is paid first", {{at(800), 250, 0}, {at(40), 100, 0}, {at(5), 0, 300}}, 50, 30, 50},
        {"cents stay cents", {{at(40), 0.1, 0}, {at(40), 0.2, 0}}, 0.3, 30, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(overdueDebt(c.movements, c.balance, c.days, 720, today), c.expected) << c.name;
}

TEST_F(OnlineCustomersTest, ThePanelShowsTheOverdueDebtOfEachCustomer) {
    // The same account as in the OverdueDebt test, now stored in the tables and read through the
    // SQL function, so both must give 700 and 1100.
    customer("T.ESKI");
    movement("T.ESKI", 100, 1000, 0);
    movement("T.ESKI", 20, 400, 0, false);  // no due date: its date counts
    movement("T.ESKI", -10, 500, 0);
    movement("T.ESKI", 50, 0, 300);
    customer("T.ODENDI");
    movement("T.ODENDI", 90, 800, 0);
    movement("T.ODENDI", 80, 0, 800);
    // An account without movements must still appear in the panel, with 0.
    customer("T.SIFIR");

    const QMap<QString, double> at30 = overdue(30);
    EXPECT_EQ(at30, (QMap<QString, double>{{"T.ESKI", 700}, {"T.ODENDI", 0}, {"T.SIFIR", 0}}));
    EXPECT_EQ(overdue(10).value("T.ESKI"), 1100);
    // Called without a table around it, the function takes the balance from its argument. The
    // overdue 1100 is therefore capped at the 200 passed here and not at the account's real
    // balance.
    EXPECT_EQ(c.query("SELECT dbo.af_YaslandirmaToplami('T.ESKI', 200, 10, 720)").value(0, 0).toDouble(), 200);
}

TEST_F(OnlineCustomersTest, OpenBasketsPerRepresentativeAndPerCustomer) {
    // The demo baskets go first, because the row counts below cover the complete views.
    c.execute("DELETE FROM tb_sepet");
    // Prices above zero are needed so that each line adds to a total and a dropped line shows up
    // in it.
    const DataSet stocks = c.query(
        "SELECT STOK_KODU, LISTE_FIAT FROM vw_liste WHERE LISTE_FIAT > 0 "
        "ORDER BY STOK_KODU LIMIT 2");
    ASSERT_EQ(stocks.rowCount(), 2);
    const QString s1 = stocks.text(0, "STOK_KODU"), s2 = stocks.text(1, "STOK_KODU");
    const double p1 = stocks.value(0, "LISTE_FIAT").toDouble(), p2 = stocks.value(1, "LISTE_FIAT").toDouble();
    customer("T.A", "P01");
    customer("T.B", "P02");
    line("T.A", s1, 2, "P01", 0, "2026-12-01 10:00:00.000");
    line("T.A", s2, 1, "P01", 7.5, "2026-12-02 10:00:00.000");
    line("T.A", s1, 3, "", 0, "2026-12-03 10:00:00.000");  // the dealer's own line
    // P01 writes into the basket of a customer who belongs to P02. This is what separates the two
    // views: one groups by the representative on the line, the other shows the representative of
    // the customer.
    line("T.B", s2, 4, "P01", 0, "2026-12-04 10:00:00.000");
    line("T.B", s1, 1, "P02", 0, "2026-12-05 10:00:00.000");
    // Sums are compared as whole cents, so floating-point noise cannot fail the test.
    auto money = [](double v) { return qRound64(v * 100); };

    const DataSet pls = c.query(
        "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from "
        "vw_pls_aciksepet where 1=1 ORDER BY cari_kodu, plasiyer_kodu");
    ASSERT_EQ(pls.rowCount(), 3);
    // In the first row the special price of 7.5 replaces p2, and the dealer's line of three pieces
    // is missing, because this view takes in representatives' lines only. T.B has two rows, one
    // for each representative who wrote a line.
    const struct {
        const char* cari;
        const char* pls;
        int lines;
        double total;
    } expected[] = {{"T.A", "P01", 2, 2 * p1 + 7.5}, {"T.B", "P01", 1, 4 * p2}, {"T.B", "P02", 1, p1}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(pls.text(r, "cari_kodu"), expected[r].cari) << r;
        EXPECT_EQ(pls.text(r, "PLASIYER_KODU"), expected[r].pls) << r;
        EXPECT_EQ(pls.value(r, "KALEMADET").toInt(), expected[r].lines) << r;
        EXPECT_EQ(money(pls.value(r, "TUTAR").toDouble()), money(expected[r].total)) << r;
    }
    EXPECT_EQ(pls.text(0, "cari_isim"), "T.A TİCARET");
    EXPECT_EQ(pls.text(0, "il"), "ANKARA");
    EXPECT_EQ(pls.text(0, "ilce"), "ÇANKAYA");
    EXPECT_EQ(c.query("select cari_kodu from vw_pls_aciksepet where 1=1\nand plasiyer_kodu='P02' ORDER BY cari_kodu")
                  .rowCount(),
              1);

    // This view has one row per customer and includes the dealer's own lines. T.A therefore has
    // three lines and 2 + 3 = 5 pieces at p1, plus the 7.5. KAYITTARIH is the time of the newest
    // line.
    const DataSet all = c.query(
        "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KAYITTARIH,KALEMADET,TUTAR from"
        " vw_musteri_aciksepet where 1=1 ORDER BY cari_kodu");
    ASSERT_EQ(all.rowCount(), 2);
    EXPECT_EQ(all.text(0, "PLASIYER_KODU"), "P01");
    EXPECT_EQ(all.value(0, "KALEMADET").toInt(), 3);
    EXPECT_EQ(money(all.value(0, "TUTAR").toDouble()), money(5 * p1 + 7.5));
    EXPECT_EQ(all.text(0, "KAYITTARIH"), "2026-12-03 10:00:00.000");
    // P02 is the customer's own representative, although P01 wrote the larger line.
    EXPECT_EQ(all.text(1, "PLASIYER_KODU"), "P02");
    EXPECT_EQ(money(all.value(1, "TUTAR").toDouble()), money(4 * p2 + p1));

    // The representative's restriction from the login fits this view as it fits VW_CARIBAKIYE.
    const QString kisit = c.query("SELECT PLS_KISIT FROM tb_plasiyer WHERE plasiyer_giris_kodu = 'P02'").text(0, 0);
    const DataSet mine =
        c.query("select cari_kodu from vw_musteri_aciksepet where 1=1\n" + kisit + " ORDER BY cari_kodu");
    ASSERT_EQ(mine.rowCount(), 1);
    EXPECT_EQ(mine.text(0, 0), "T.B");
}

TEST_F(OnlineCustomersTest, ConnectedCustomersWithTheirConnections) {
    customer("T.A", "P01");
    customer("T.B", "P02");
    EmbeddedOptions counting{server.databasePath(), 0};
    // The test reads the statement count straight after the two queries, so the counting interval
    // is set to zero for this connection.
    counting.statementCountInterval = std::chrono::seconds(0);
    EmbeddedConnection a(counting);
    // The application name carries the customer code, the terminal after ".t" and the version
    // after ".v". The code itself may contain a dot: this one must come back as T.A, terminal 2
    // and version 1.0.0.1.
    a.open(EmbeddedFixture::connectionString("T.A.t2.v1.0.0.1"));
    a.query("SELECT 1");
    a.query("SELECT 2");
    auto b = server.openAnother("T.B.t7.v1.2.0.0");
    // Neither this connection nor the representative's next one belongs to a customer, so the list
    // must leave out both and show two rows.
    auto banner = server.openAnother("banner");
    auto representative = server.openAnother("P01.t3.v1.0.0.1");
    const QString call = QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY");

    // A null representative lists the connected customers of all representatives.
    const DataSet rows = c.query(call, {{"PLASIYERKODU", QVariant()}, {"COMPANY", "01"}});
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.text(0, "cari_kod"), "T.A");
    EXPECT_EQ(rows.text(0, "cari_isim"), "T.A TİCARET");
    EXPECT_EQ(rows.text(0, "UIP"), "127.0.0.1");
    EXPECT_EQ(rows.value(0, "UTERM"), QVariant(2));
    EXPECT_EQ(rows.text(0, "UVERSIYON"), "1.0.0.1");
    // Counts the two SELECTs that were run on connection a.
    EXPECT_EQ(rows.value(0, "SORGU_SAYISI"), QVariant(2));
    EXPECT_EQ(rows.value(0, "AKTIF_SURE").toInt(), 0);
    // Times are checked with some room for a slow machine: under a minute for UTIME, and under ten
    // minutes for PERIOD, whose pattern accepts 00:00:00 to 00:09:59.
    EXPECT_LT(qAbs(rows.value(0, "UTIME").toDateTime().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(QRegularExpression("^00:0[0-9]:[0-5][0-9]$").match(rows.text(0, "PERIOD")).hasMatch())
        << rows.text(0, "PERIOD").toStdString();
    EXPECT_EQ(rows.text(1, "cari_kod"), "T.B");
    EXPECT_EQ(rows.value(1, "UTERM"), QVariant(7));

    // The filter goes by the representative in the customer's record, since the connection name of
    // T.B does not mention P02.
    const DataSet p02 = c.query(call, {{"PLASIYERKODU", "P02"}, {"COMPANY", "01"}});
    ASSERT_EQ(p02.rowCount(), 1);
    EXPECT_EQ(p02.text(0, "cari_kod"), "T.B");

    // Dropping the connection must take the customer off the list at the next call.
    b.reset();
    EXPECT_EQ(c.query(call, {{"PLASIYERKODU", "P02"}, {"COMPANY", "01"}}).rowCount(), 0);
}

}  // namespace
