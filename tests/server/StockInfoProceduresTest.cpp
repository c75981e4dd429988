// The procedures behind the add-to-basket dialog and the result grid's hints, called as the
// client calls them, on the small demo catalogue.

#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Checks the stock dialog's procedures by comparing their answers with other readings of the same
// demo data, such as the search result or the raw order lines. The helpers wrap the calls that
// repeat, and firstCode() picks a stock by condition, so the tests name properties instead of
// fixed codes. Nothing here writes to the database, so the outcome rests entirely on what the demo
// catalogue contains. Several checks therefore only make sure that it still holds the stocks and
// lines the others need.
class StockInfoProceduresTest : public ::testing::Test {
protected:
    // server comes before c because c is initialised from it, and members are built in the order
    // they are declared.
    EmbeddedFixture server;
    Connection& c = server.connection();

    DataSet bilgi(const QString& stok, const QString& cari = QStringLiteral("120.001")) {
        return c.query("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD", {{"STOK_KODU", stok}, {"CARIKOD", cari}});
    }
    DataSet bekleyen(const QString& stok, const QString& cari) {
        return c.query("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU", {{"STOKKODU", stok}, {"CARIKODU", cari}});
    }
    // The condition is pasted into the SQL as it stands, so it has to be a complete expression on
    // vw_liste columns. Sorting before LIMIT 1 gives the same stock on each run.
    QString firstCode(const QString& where) {
        return c.query("SELECT STOK_KODU FROM vw_liste WHERE " + where + " ORDER BY STOK_KODU LIMIT 1").text(0, 0);
    }
};

TEST_F(StockInfoProceduresTest, StockInformationCarriesTheCustomersPricesAsTheSearchShowsThem) {
    // A stock outside campaigns is needed because a net-price campaign sets KISIT to 0 and would
    // hide the customer's 10 checked below. With oran1 above 0 the net price also contains a
    // discount.
    const QString stok = firstCode("KAMPANYA = 0 AND oran1 > 0");
    ASSERT_FALSE(stok.isEmpty());
    const DataSet row = bilgi(stok);
    ASSERT_EQ(row.rowCount(), 1);
    for (const char* column : {"LISTE_FIAT", "NETMALIYET", "KDVNETMALIYET", "STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2",
                               "TSTOKDURUM", "STOK_ADI", "BR1_PAYDA", "KISIT", "OLCU_BR1", "BR2_PAYDA", "IMG", "UYARI"})
        EXPECT_TRUE(row.hasColumn(column)) << column;

    // The search's own row for the same customer: the dialog must not show another price.
    const DataSet listed = c.query(
        "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
        ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER",
        {{"METIN", stok}, {"MARKA", ""}, {"CARIKOD", "120.001"}, {"ANAGRUP", ""}, {"ALTGRUP1", ""},
         {"ALTGRUP2", ""}, {"ARACMARKA", ""}, {"ARACMODEL", ""}, {"MUADIL", ""}, {"TAMAMLAYICI", ""},
         {"STOKDURUM", ""}, {"KMP", false}, {"YENI", false}, {"ISPLASIYER", false}});
    // The code is searched as quick text, which may match further stocks, so the row is looked up
    // by its exact code.
    int at = -1;
    for (int r = 0; r < listed.rowCount(); ++r)
        if (listed.text(r, "stok_kodu") == stok) at = r;
    ASSERT_GE(at, 0);
    // The prices are compared without a rounding margin: both procedures have to arrive at the
    // same figure, not just at a close one.
    EXPECT_DOUBLE_EQ(row.real(0, "LISTE_FIAT"), listed.real(at, "LISTE_FIAT"));
    EXPECT_DOUBLE_EQ(row.real(0, "NETMALIYET"), listed.real(at, "netmaliyet"));
    EXPECT_DOUBLE_EQ(row.real(0, "KDVNETMALIYET"), listed.real(at, "KDVNETMALIYET"));
    EXPECT_EQ(row.text(0, "STOK_DURUM"), listed.text(at, "stok_durum"));
    EXPECT_EQ(row.integer(0, "BR1_PAYDA"), listed.integer(at, "br1_payda"));
    EXPECT_EQ(row.integer(0, "KISIT"), 10);  // 120.001's terms allow 10 %
    // The stock is the same as before and only the customer changes, so the limit must follow from
    // the customer's terms.
    EXPECT_EQ(bilgi(stok, "120.004").integer(0, "KISIT"), 0);

    // A net-price campaign allows no pocket discount; an unknown stock has no row.
    EXPECT_EQ(bilgi(firstCode("KAMPANYA = 1")).integer(0, "KISIT"), 0);
    EXPECT_EQ(bilgi("YOK-BOYLE-STOK").rowCount(), 0);
    // The demo catalogue must keep at least one stock with a warning text. IFNULL makes a null
    // text count as empty.
    EXPECT_GT(c.query("SELECT COUNT(*) FROM TB_STOKSABIT WHERE IFNULL(UYARI, '') <> ''").value(0, 0).toInt(), 0);
}

TEST_F(StockInfoProceduresTest, PendingQuantityIsTheUndeliveredRestOfTheCustomersOpenLines) {
    // The expected rest is worked out here from the raw lines as ordered less delivered,
    // independently of the procedure under test.
    const DataSet lines = c.query(
        "SELECT STOK_KODU, STHAR_GCMIK - FIRMA_DOVTUT AS kalan, STHAR_HTUR FROM TBLSIPATRA "
        "WHERE STHAR_ACIKLAMA = '120.001' AND STHAR_GCKOD = 'C' ORDER BY STRA_SIPKONT, FISNO");
    ASSERT_GE(lines.rowCount(), 9);
    int open = 0, closed = 0;
    for (int r = 0; r < lines.rowCount(); ++r) {
        // The answer is compared with this one line, which relies on the demo data holding a
        // single line per stock for this customer. A second open line of the same stock would
        // upset the comparison.
        const DataSet q = bekleyen(lines.text(r, "STOK_KODU"), "120.001");
        if (lines.text(r, "STHAR_HTUR") == "K") {
            // A closed line gives no row at all rather than a quantity of 0.
            EXPECT_EQ(q.rowCount(), 0);
            ++closed;
        } else {
            ASSERT_EQ(q.rowCount(), 1);
            EXPECT_DOUBLE_EQ(q.real(0, 0), lines.real(r, "kalan"));
            ++open;
        }
        // The same stock asked for another customer must stay empty, which shows that the quantity
        // is not counted across customers.
        EXPECT_EQ(bekleyen(lines.text(r, "STOK_KODU"), "120.004").rowCount(), 0);
    }
    EXPECT_GT(open, 0);
    // The demo data holds exactly one closed line for this customer. Adding another means changing
    // this number; having none would leave the closed branch untested.
    EXPECT_EQ(closed, 1);
}

TEST_F(StockInfoProceduresTest, NotesComeOnlyForStocksThatHaveThem) {
    // The comparison with an empty text also drops null notes, because a comparison with NULL is
    // not true in SQL.
    const QString noted = c.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE STOK_NOTU <> '' LIMIT 1").text(0, 0);
    // This stock lacks both kinds of note, so it can serve as the empty case for both procedures
    // below.
    const QString plain = c.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE IFNULL(STOK_NOTU, '') = '' "
                                  "AND IFNULL(TEDARIKCI_NOTU, '') = '' LIMIT 1")
                              .text(0, 0);
    EXPECT_FALSE(c.query("EXEC ap_GetStokBilgi :STOKKODU", {{"STOKKODU", noted}}).text(0, 0).isEmpty());
    EXPECT_EQ(c.query("EXEC ap_GetStokBilgi :STOKKODU", {{"STOKKODU", plain}}).rowCount(), 0);

    const QString supplied =
        c.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE TEDARIKCI_NOTU <> '' LIMIT 1").text(0, 0);
    auto tedarikci = [this](const QString& stok, bool plasiyer) {
        return c.query("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI",
                       {{"STOKKODU", stok}, {"PLASIYERMI", plasiyer}});
    };
    // The same stock is asked once as a customer and once as a representative, so a difference
    // between the texts comes from the flag alone.
    const QString musteri = tedarikci(supplied, false).text(0, 0);
    const QString temsilci = tedarikci(supplied, true).text(0, 0);
    // This check gives the next one its weight: with an empty customer text, the prefix would
    // shrink to a bare carriage return.
    EXPECT_FALSE(musteri.isEmpty());
    // The representative sees the customer's text first, then a carriage return and whatever is
    // added for him.
    EXPECT_TRUE(temsilci.startsWith(musteri + "\r")) << temsilci.toStdString();
    EXPECT_EQ(tedarikci(plain, true).rowCount(), 0);
}

TEST_F(StockInfoProceduresTest, DemoHasStocksOrderedBothFromSuppliersAndByCustomers) {
    // The join pairs each G line with each C line of the same stock, so a stock with two of each
    // would appear four times. DISTINCT counts it once.
    const DataSet both = c.query(
        "SELECT COUNT(DISTINCT g.STOK_KODU) FROM TBLSIPATRA g JOIN TBLSIPATRA k ON k.STOK_KODU = g.STOK_KODU "
        "WHERE g.STHAR_GCKOD = 'G' AND k.STHAR_GCKOD = 'C' AND g.SUBE_KODU = 0 AND k.SUBE_KODU = 0");
    EXPECT_GT(both.value(0, 0).toInt(), 0);
    // This asks for the opposite group, stocks with G lines and no C line. A null stock code in
    // the inner list would make NOT IN match nothing and the count 0.
    EXPECT_GT(c.query("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_GCKOD = 'G' AND STOK_KODU NOT IN "
                      "(SELECT STOK_KODU FROM TBLSIPATRA WHERE STHAR_GCKOD = 'C')")
                  .value(0, 0)
                  .toInt(),
              0);
}

}  // namespace
