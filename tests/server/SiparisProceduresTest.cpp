// The order, payment and shipping-method procedures, called as the client calls them, on
// a basket of known lines: what the order takes and leaves, and that a failure inside it
// leaves the basket and the order tables as they were.

#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureCommand.h"
#include "platform/db/embedded/EmbeddedFaults.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace db;

namespace {

// The twelve names must match the keys that order() fills in below; a parameter added here needs a
// value there.
const QString kOrder = "EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
                       ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU";

// The basket set up here is the common starting point, and the expected results of the tests below
// follow from its four lines.
class SiparisProceduresTest : public ::testing::Test {
protected:
    // server, c and stok are declared at the end of the class but are already initialised when
    // this body runs.
    SiparisProceduresTest() {
        // Clears the demo's own basket of 120.001, so that the totals and remaining lines depend
        // on nothing but the lines added here.
        server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.001'");
        // Stocks with a list price and without a campaign, so the prices come from the normal
        // discounts. The ORDER BY matters later: stok[0] to stok[3] are in ascending order, which
        // is how basketCodes() and the order lines are read back.
        const DataSet stocks = c.query(
            "SELECT STOK_KODU FROM vw_liste WHERE LISTE_FIAT > 0 AND KAMPANYA = 0 ORDER BY STOK_KODU LIMIT 4");
        for (int i = 0; i < 4; ++i) stok << stocks.text(i, 0);
        // The dealer's own lines at terminal 2: two marked (one at a pocket discount), one not;
        // P01's marked line at terminal 1.
        line(stok[0], 4, "H", "", 2, 1, 5);
        line(stok[1], 2, "H", "", 2, 1, 0);
        // The unmarked line. No order takes it, whether it covers the terminal or the whole
        // basket, so it is the one left at the end of several tests.
        line(stok[2], 1, "H", "", 2, 0, 0);
        // Belongs to the same customer but was entered by P01 at terminal 1. It is outside the
        // dealer's own scope and is taken when TUMU is true.
        line(stok[3], 3, "E", "P01", 1, 1, 0);
    }
    void line(const QString& s, double miktar, const QString& plasiyermi, const QString& plasiyer, int terminal,
              int onay, double cepIsk) {
        // Writes the line directly into the table, without the procedures under test. kayit_id
        // names who entered it: the representative if there is one, otherwise the customer.
        // OZELFIYAT is fixed at 0, so no special price affects the totals.
        server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                       "cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) VALUES ('120.001', :s, :m, :pm, :pk, :t, :c, "
                       ":k, 'not', 0, :o)",
                       {{"s", s}, {"m", miktar}, {"pm", plasiyermi}, {"pk", plasiyer}, {"t", terminal}, {"c", cepIsk},
                        {"k", plasiyer.isEmpty() ? "120.001" : plasiyer}, {"o", onay}});
    }
    // The dealer himself ordering at terminal 2. With tumu false this covers stok[0] and stok[1];
    // with tumu true the marked line of P01, stok[3], is added.
    Params order(bool tumu, const QString& sevkFirma = "AMBAR") {
        return {{"CARIKOD", "120.001"}, {"PLASIYERMI", "H"}, {"PLASIYERKODU", ""}, {"TERMINALNO", 2},
                {"TUMU", tumu},         {"SIPARISNOT", "Öğleden önce"}, {"SEVKTIPI", "BVAR"},
                {"SEVKFIRMA", sevkFirma}, {"GONDERENID", "120.001"}, {"NAKLIYE", true}, {"SUBEKODU", "1"},
                {"DEPOKODU", 10}};
    }
    // The total the basket page shows for the marked lines of the scope.
    double basketTotal(bool tumu) {
        // Uses the same customer, terminal and scope as order(), so that the two amounts can be
        // compared.
        ProcedureCommand cmd("ap_Sepet");
        cmd.addInput("@CARIKOD", ParamType::String, "120.001")
            .addInput("@PLASIYERMI", ParamType::String, "H")
            .addInput("@PLASIYERKODU", ParamType::String, "")
            .addInput("@TERMINALNO", ParamType::Integer, 2)
            .addInput("@TUMU", ParamType::Boolean, tumu);
        // Output parameters must be registered before the call; they start at 0.0 and are read
        // back from cmd afterwards.
        for (const char* out : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            cmd.addOutput(out, ParamType::Float, 0, 0.0);
        c.callProcedure(cmd);
        // Gross - total discount + tax, the same sum the order header is checked against.
        // @SATIRISK is fetched but does not enter it.
        return cmd.output("@BRUTTUTAR").toDouble() - cmd.output("@TOPLAMISK").toDouble() + cmd.output("@KDV").toDouble();
    }
    QStringList basketCodes() {
        QStringList out;
        const DataSet d = c.query("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = '120.001' ORDER BY stok_kodu");
        for (int r = 0; r < d.rowCount(); ++r) out << d.text(r, 0);
        return out;
    }
    // The text is appended to the SQL as it stands, so a caller may add a condition after the
    // table name, as the payment test does.
    qint64 count(const QString& table) { return c.query("SELECT COUNT(*) FROM " + table).integer(0, 0); }
    // Header, line and basket counts in one value: equal lists before and after a failed call show
    // that no row was added or removed in the three tables.
    QList<qint64> orderTables() { return {count("tb_siparis"), count("tb_siparisdetay"), count("tb_sepet")}; }

    EmbeddedFixture server;
    Connection& c = server.connection();
    QStringList stok;
};

}  // namespace

TEST_F(SiparisProceduresTest, OrderTakesTheMarkedLinesOfTheScopeAtTheBasketsPricesAndLeavesTheRest) {
    // Must be read before the order is placed, because the order removes the lines from the basket
    // and the total with them.
    const double total = basketTotal(false);
    ASSERT_GT(total, 0);
    c.execute(kOrder, order(false));

    // The status H singles out the new order; the demo data already holds a transferred one for
    // this customer.
    const DataSet header = c.query("SELECT * FROM tb_siparis WHERE cari_kodu = '120.001' AND onaylanmis = 'H'");
    ASSERT_EQ(header.rowCount(), 1);
    EXPECT_EQ(header.text(0, "muhasebe_onay"), "H");
    EXPECT_EQ(header.text(0, "siparis_not"), "Öğleden önce");
    EXPECT_EQ(header.text(0, "SEVKTIPI"), "BVAR");
    EXPECT_EQ(header.text(0, "SEVKFIRMA"), "AMBAR");
    EXPECT_EQ(header.text(0, "SUBE_KODU"), "1");
    EXPECT_EQ(header.integer(0, "DEPO_KODU"), 10);
    EXPECT_EQ(header.integer(0, "ISNAKLIYE"), 1);
    EXPECT_EQ(header.text(0, "gonderen"), "120.001");
    // The condition code is not among the parameters, so it has to come from the customer's own
    // data.
    EXPECT_EQ(header.text(0, "kosul_kodu"), "K1");
    EXPECT_EQ(header.integer(0, "terminal_no"), 2);
    // Allows half a cent: the customer must be charged what the basket page showed.
    EXPECT_NEAR(header.real(0, "genel_toplam"), total, 0.005);
    EXPECT_NEAR(header.real(0, "brut_toplam") - header.real(0, "iskonto") + header.real(0, "kdv"), total, 0.005);

    const DataSet lines = c.query("SELECT stok_kodu, miktar, cep_isk, netfiyat, brutfiyat FROM tb_siparisdetay "
                                  "WHERE siparis_no = :n ORDER BY stok_kodu",
                                  {{"n", header.integer(0, "siparis_no")}});
    // Two lines, stok[0] and stok[1]. Sorted by code they come back in the same order as in stok.
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.text(0, "stok_kodu"), stok[0]);
    EXPECT_EQ(lines.real(0, "miktar"), 4);
    EXPECT_EQ(lines.real(0, "cep_isk"), 5);
    // This line was entered with a pocket discount of 5, so its net price has to be below the
    // gross price.
    EXPECT_LT(lines.real(0, "netfiyat"), lines.real(0, "brutfiyat"));
    EXPECT_EQ(lines.text(1, "stok_kodu"), stok[1]);
    // The unmarked line and the representative's line stay in the basket.
    EXPECT_EQ(basketCodes(), QStringList({stok[2], stok[3]}));
}

TEST_F(SiparisProceduresTest, WholeBasketTakesEveryMarkedLineOfTheCustomer) {
    c.execute(kOrder, order(true));
    // Three lines: stok[0], stok[1] and P01's stok[3]. The condition on H keeps the lines of the
    // older demo order out of the count.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM tb_siparisdetay d JOIN tb_siparis s ON s.siparis_no = d.siparis_no "
                      "WHERE s.cari_kodu = '120.001' AND s.onaylanmis = 'H'")
                  .integer(0, 0),
              3);
    EXPECT_EQ(basketCodes(), QStringList{stok[2]});
}

TEST_F(SiparisProceduresTest, NothingMarkedIsRefusedAndNothingWritten) {
    // Takes the mark off all four lines, so the basket is not empty and yet has nothing to order.
    server.execute("UPDATE tb_sepet SET sp_onay = 0 WHERE cari_kodu = '120.001'");
    const QList<qint64> before = orderTables();
    try {
        c.execute(kOrder, order(true));
        // Reached when the call went through. FAIL records the failure and returns from the test;
        // it does not throw, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("Sepette siparişe işaretlenmiş ürün bulunmamaktadır.")) << e.message().toStdString();
    }
    EXPECT_EQ(orderTables(), before);
}

TEST_F(SiparisProceduresTest, AFailureInsideTheOrderLeavesBasketAndOrderTablesAsTheyWere) {
    const QList<qint64> before = orderTables();
    const QStringList basket = basketCodes();
    // The lines fail after the header has been written.
    server.execute("CREATE TRIGGER TR_TEST_DOLU BEFORE INSERT ON tb_siparisdetay "
                   "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    // By the time the trigger aborts, the header row exists. An unchanged count in tb_siparis
    // therefore shows that it was rolled back and not merely that the lines are missing.
    EXPECT_THROW(c.execute(kOrder, order(true)), DbError);
    EXPECT_EQ(orderTables(), before);
    EXPECT_EQ(basketCodes(), basket);
    // Has to go before the last order of this test, which would otherwise fail on the same
    // trigger.
    server.execute("DROP TRIGGER TR_TEST_DOLU");

    // A call the server fails as a whole changes nothing either, and the next one works.
    EmbeddedFaults::failNextCall(server.databasePath(), DbError("bağlantı koptu", 0, true));
    EXPECT_THROW(c.execute(kOrder, order(true)), DbError);
    // Removes the prepared fault, so it cannot reach the calls that follow.
    EmbeddedFaults::clear();
    EXPECT_EQ(orderTables(), before);
    // The same order with unchanged parameters now succeeds and takes the three marked lines, so
    // the two failures left nothing behind that blocks a retry.
    c.execute(kOrder, order(true));
    EXPECT_EQ(basketCodes(), QStringList{stok[2]});
}

TEST_F(SiparisProceduresTest, OrderTablesJoinTheCustomerAndTheStockByUnqualifiedNames) {
    c.execute(kOrder, order(true));
    // The rows do not matter here. If a column named without its table existed on both sides of
    // the join, the database would reject the statement as ambiguous. Names such as kosul_kodu,
    // which TB_CARISABIT has too, are therefore written with their table.
    EXPECT_NO_THROW(c.query(
        "SELECT siparis_no, cari_isim, tarih, plasiyermi, muhasebe_onay, ISNAKLIYE, siparis_not, brut_toplam, "
        "CARICARPAN, SUBE_KODU, DEPO_KODU, NAKLIYE_TUTAR, genel_isk1t, genel_isk3o, kdv, genel_toplam, vade, "
        "kayit_carikodu, SEVKTIPI, SEVKFIRMA, tb_siparis.plasiyer_kodu, tb_siparis.kosul_kodu, tb_siparis.iskonto "
        "FROM tb_siparis JOIN TB_CARISABIT ON TB_CARISABIT.CARI_KOD = tb_siparis.cari_kodu"));
    // The same check for the order lines: alis_fiat1 comes from the stock card and must not also
    // exist in tb_siparisdetay.
    EXPECT_NO_THROW(c.query("SELECT netfiyat, miktar, alis_fiat1, siparis_no FROM tb_siparisdetay "
                            "JOIN TB_STOKSABIT ON TB_STOKSABIT.STOK_KODU = tb_siparisdetay.stok_kodu"));
}

TEST_F(SiparisProceduresTest, PaymentFirstOnlyForThePayingCustomersOwnOrdersAndRequestsAreNumbered) {
    const QString check = "EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI";
    // One call and its answer: gerekli is the expected flag in column 0 and tutar the expected
    // amount in column 1.
    struct Case {
        const char* cari;
        bool plasiyer;
        bool gerekli;
        double tutar;
    };
    // 120.006 has to pay first when ordering for himself and gets the full 1234.5 back. The same
    // customer served by a representative does not, nor does 120.001. All three calls send 1234.5,
    // so the 0 in the last two is the procedure's answer and not an echo.
    for (const Case& k : {Case{"120.006", false, true, 1234.5}, Case{"120.006", true, false, 0},
                          Case{"120.001", false, false, 0}}) {
        const DataSet d = c.query(check, {{"CARIKOD", k.cari}, {"TUTAR", 1234.5}, {"NAKLIYE", false},
                                          {"PLASIYERMI", k.plasiyer}});
        ASSERT_EQ(d.rowCount(), 1) << k.cari;
        EXPECT_EQ(d.boolean(0, 0), k.gerekli) << k.cari << k.plasiyer;
        EXPECT_DOUBLE_EQ(d.real(0, 1), k.tutar);
    }

    // Stores a payment request and returns the number the procedure assigns through @ODEMENO. Only
    // the amount varies, so the two requests below can be told apart by it. @NAKLIYE is sent as an
    // amount here, whereas the order sends a yes or no.
    auto request = [&](double tutar) {
        ProcedureCommand cmd("ap_OdemeIstekKaydet");
        cmd.addInput("@CARIKOD", ParamType::String, "120.006")
            .addInput("@PLASIYERMI", ParamType::String, "H")
            .addInput("@PLASIYERKODU", ParamType::String, "")
            .addInput("@TERMINALNO", ParamType::Integer, 2)
            .addInput("@TUMU", ParamType::Boolean, true)
            .addInput("@SIPARISNOT", ParamType::String, "not")
            .addInput("@SEVKTIPI", ParamType::String, "")
            .addInput("@SEVKFIRMA", ParamType::String, "")
            .addInput("@GONDERENID", ParamType::String, "120.006")
            .addInput("@NAKLIYE", ParamType::Float, 1.0)
            .addInput("@SUBEKODU", ParamType::String, "1")
            .addInput("@DEPOKODU", ParamType::String, "10")
            .addInput("@TUTAR", ParamType::Float, tutar)
            .addOutput("@ODEMENO", ParamType::Integer, 0, 0);
        c.callProcedure(cmd);
        return cmd.output("@ODEMENO").toInt();
    };
    const int first = request(100);
    const int second = request(250.75);
    EXPECT_GT(first, 0);
    // Numbers follow one another without a gap, even for the same customer and the same terminal.
    EXPECT_EQ(second, first + 1);
    // Read by the second number, so the 250.75 found there also shows that the number belongs to
    // the right request and not to the first one with 100.
    const DataSet stored = c.query("SELECT CARI_KODU, TUTAR, DEPO_KODU, NAKLIYE FROM tb_odemeistek WHERE ODEME_NO = :n",
                                   {{"n", second}});
    EXPECT_EQ(stored.text(0, "CARI_KODU"), "120.006");
    EXPECT_DOUBLE_EQ(stored.real(0, "TUTAR"), 250.75);
    EXPECT_EQ(stored.text(0, "DEPO_KODU"), "10");
    EXPECT_DOUBLE_EQ(stored.real(0, "NAKLIYE"), 1.0);
    // A request alone creates no order. The condition is passed along with the table name, which
    // count() puts into the SQL unchanged.
    EXPECT_EQ(count("tb_siparis WHERE cari_kodu = '120.006'"), 0);
}

TEST_F(SiparisProceduresTest, ShippingMethodsStartWithAPromptRowAndTellTheLastOrdersMethod) {
    const QString sql = "EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP";
    // Reduces the result to the method names, so the list and its order can be compared at once.
    // The other columns are read from complete results below.
    auto methods = [&](const QString& cari, bool tip) {
        QStringList out;
        const DataSet d = c.query(sql, {{"CARIKOD", cari}, {"TIP", tip}});
        for (int r = 0; r < d.rowCount(); ++r) out << d.text(r, "SEVK_TIPI");
        return out;
    };
    // Row 0 is the prompt, so the real methods start at row 1. The calls below that read text(1,
    // ...) skip it for this reason.
    EXPECT_EQ(methods("120.001", false), QStringList({"SEVK ŞEKLİ SEÇİNİZ", "KARGO", "AMBAR", "KENDİSİ ALACAK"}));
    // With TIP set the list ends in the company's own service vehicle, which the list above does
    // not contain.
    EXPECT_EQ(methods("120.001", true).last(), "SERVİS ARACI");

    // Taken before the new order: the detail text still shows KARGO, from the customer's earlier
    // order.
    const DataSet before = c.query(sql, {{"CARIKOD", "120.001"}, {"TIP", false}});
    EXPECT_TRUE(before.text(1, "SEVK_DETAY").startsWith("KARGO (")) << before.text(1, "SEVK_DETAY").toStdString();
    EXPECT_FALSE(before.text(1, "SEVK_ACIKLAMA").isEmpty());
    // The shipping method is the one parameter that differs from the usual order, so a change in
    // the detail text must come from it.
    c.execute(kOrder, order(true, "KENDİSİ ALACAK"));
    const DataSet after = c.query(sql, {{"CARIKOD", "120.001"}, {"TIP", false}});
    // Row 2 is AMBAR in this list, yet its detail reads KENDİSİ ALACAK: SEVK_DETAY tells the
    // method of the last order and not that of its own row. The date in brackets is the day of the
    // order, here today, written like 05.03.2024.
    EXPECT_EQ(after.text(2, "SEVK_DETAY"),
              "KENDİSİ ALACAK (" + QDate::currentDate().toString("dd.MM.yyyy") + ")");
    // For this customer there is no last method to tell, and the detail is an empty text without
    // brackets or date.
    EXPECT_EQ(c.query(sql, {{"CARIKOD", "120.004"}, {"TIP", false}}).text(1, "SEVK_DETAY"), "");
}
