// The waiting-order list, the order lines of the detail and the representative list, as the
// office's order approval calls them, on the demo's waiting orders.

#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// The tests call the procedures through c, as the office does, and prepare or inspect the tables
// directly through server.
class SiparisOnayProceduresTest : public ::testing::Test {
protected:
    // A null KILIT sets no filter and returns locked and unlocked orders together; "H" leaves out
    // the locked ones.
    DataSet bekleyen(const QVariant& kilit) { return c.query("EXEC ap_BekleyenSiparis :KILIT", {{"KILIT", kilit}}); }
    // Order numbers are looked up by customer instead of being written into the tests. MAX picks
    // the newest order where a customer has several.
    int siparisNo(const QString& cari) {
        return int(
            server.query("SELECT MAX(siparis_no) FROM tb_siparis WHERE cari_kodu = :c", {{"c", cari}}).integer(0, 0));
    }
    EmbeddedFixture server;
    // Must stay below server, since it is initialised from it.
    Connection& c = server.connection();
};

TEST_F(SiparisOnayProceduresTest, WaitingAndFailedOrdersOldestFirstLockedOnesOnRequest) {
    const DataSet all = bekleyen(QVariant());
    // Both lists are filled in the same loop, so a position in customers is also the row number in
    // all. The lookups by customer further down rely on that.
    QStringList customers, states;
    for (int r = 0; r < all.rowCount(); ++r) {
        customers << all.text(r, "cari_kodu");
        states << all.text(r, "ONAYLANMIS");
    }
    // The transferred demo order of 120.001 is not among them.
    EXPECT_EQ(customers, QStringList({"120.002", "120.003", "120.011", "120.005", "120.007", "120.008"}));
    // Read together with the list above: the X at position 3 belongs to 120.005, whose transfer
    // failed, and the order stays in the list among the waiting ones marked H.
    EXPECT_EQ(states, QStringList({"H", "H", "H", "X", "H", "H"}));
    for (const char* column : {"KILIT_SEBEP", "siparis_no", "SUBEADI", "tarih", "SEVKTIPI", "SEVKFIRMA", "kilitli",
                               "kosul_kodu", "plasiyer_kodu", "muhasebe_onay", "cari_isim", "ILCE", "IL",
                               "genel_toplam", "siparis_not", "kilit_sifre", "KILIT_ACIKLAMA"})
        EXPECT_TRUE(all.hasColumn(column)) << column;
    const int locked = customers.indexOf("120.011");
    EXPECT_EQ(all.text(locked, "kilitli"), "E");
    EXPECT_EQ(all.text(locked, "KILIT_SEBEP"), "Risk limiti aşıldı, muhasebe onayı bekliyor");
    EXPECT_EQ(all.text(locked, "SUBEADI"), "İzmir Şube");
    // An order that is not locked has an empty reason, not a leftover text.
    EXPECT_EQ(all.text(customers.indexOf("120.002"), "KILIT_SEBEP"), "");
    EXPECT_GT(all.real(0, "genel_toplam"), 0);

    const DataSet unlocked = bekleyen("H");
    // One row fewer, which is the locked order of 120.011; the loop below then confirms that the
    // remaining rows are unlocked.
    EXPECT_EQ(unlocked.rowCount(), all.rowCount() - 1);
    for (int r = 0; r < unlocked.rowCount(); ++r) EXPECT_EQ(unlocked.text(r, "kilitli"), "H");

    // A deleted order leaves the list.
    server.execute("UPDATE tb_siparis SET onaylanmis = 'S' WHERE cari_kodu = '120.002'");
    // The status S takes the order of 120.002 out of the next call. The count is compared with the
    // list read before the update.
    EXPECT_EQ(bekleyen(QVariant()).rowCount(), all.rowCount() - 1);
}

TEST_F(SiparisOnayProceduresTest, OrderLinesWithTheOrdersDiscountsAndTheStockCard) {
    const int no = siparisNo("120.008");
    const DataSet lines = c.query("EXEC ap_SiparisDetayKalem :siparis_no ", {{"siparis_no", no}});
    // Fatal, because rows 1 and 5 are read by number further down.
    ASSERT_EQ(lines.rowCount(), 6);
    for (int r = 0; r < lines.rowCount(); ++r) {
        // Line numbers start at 1 and have no gaps, so row 0 must carry SIRA 1 and row 5 SIRA 6.
        EXPECT_EQ(lines.integer(r, "SIRA"), r + 1);
        // The order's discounts belong to the header but are repeated on each line, so the detail
        // can be calculated from this one result.
        EXPECT_DOUBLE_EQ(lines.real(r, "genel_isk1"), 5);
        EXPECT_DOUBLE_EQ(lines.real(r, "genel_isk2"), 2);
        EXPECT_EQ(lines.integer(r, "DEPO_KODU"), 10);
        // The line total is the net price times the quantity. The small tolerance allows for
        // floating-point arithmetic, not for a total rounded to cents.
        EXPECT_NEAR(lines.real(r, "nettoplam"), lines.real(r, "netfiyat") * lines.real(r, "miktar"), 1e-9);
        EXPECT_FALSE(lines.text(r, "stok_adi").isEmpty()) << lines.text(r, "stok_kodu").toStdString();
    }
    EXPECT_GT(lines.real(1, "isk4"), 0);
    EXPECT_TRUE(lines.text(5, "stok_kodu").endsWith("_K1"));
    for (const char* column : {"inckeyno", "sp_not", "marka", "URETICI_KODU", "RAF_KODU", "brutfiyat", "isk1", "isk6",
                               "stok_bakiye", "br1_payda", "KDV_ORANI", "genel_isk3"})
        EXPECT_TRUE(lines.hasColumn(column)) << column;
    // An unknown order number is not an error; it gives an empty result.
    EXPECT_EQ(c.query("EXEC ap_SiparisDetayKalem :siparis_no ", {{"siparis_no", 999999}}).rowCount(), 0);
}

TEST_F(SiparisOnayProceduresTest, DemoCasesOfTheTransfer) {
    // Condition pricing is on for the Ankara branch only; the order shipped from there has it.
    const DataSet flags = c.query("SELECT SUBE_KODU, C_YEDEK16 FROM TBLSFATUPRM ORDER BY SUBE_KODU");
    ASSERT_EQ(flags.rowCount(), 3);
    // Rows are sorted by SUBE_KODU, so row 1 is the second of the three branches; the order of
    // 120.007 below must carry branch "2".
    EXPECT_EQ(flags.text(1, "C_YEDEK16"), "E");
    EXPECT_EQ(server.query("SELECT SUBE_KODU FROM tb_siparis WHERE siparis_no = :n", {{"n", siparisNo("120.007")}})
                  .text(0, 0),
              "2");
    // Exactly one demo order has failed, and its reason must be stored with it.
    const DataSet failed = server.query("SELECT HATAACK FROM tb_siparis WHERE onaylanmis = 'X'");
    ASSERT_EQ(failed.rowCount(), 1);
    EXPECT_FALSE(failed.text(0, 0).isEmpty());
    const DataSet withFreight = server.query(
        "SELECT ISNAKLIYE, NAKLIYE_TUTAR, LENGTH(siparis_not), genel_isk1t, brut_toplam,"
        " iskonto, kdv, genel_toplam FROM tb_siparis WHERE siparis_no = :n",
        {{"n", siparisNo("120.008")}});
    EXPECT_TRUE(withFreight.boolean(0, 0));
    // LENGTH(siparis_not) has no alias, so it is read by its position in the SELECT list. The note
    // has to be longer than 200 characters to serve as the long-text case.
    EXPECT_GT(withFreight.integer(0, 2), 200);
    EXPECT_GT(withFreight.real(0, "genel_isk1t"), 0);
    // Total = gross - discount + tax. The freight amount is selected too but is not part of this
    // sum. The tolerance lies just above one cent, to absorb the rounding of the stored amounts.
    EXPECT_NEAR(withFreight.real(0, "genel_toplam"),
                withFreight.real(0, "brut_toplam") - withFreight.real(0, "iskonto") + withFreight.real(0, "kdv"),
                0.011);
    EXPECT_EQ(server.query("SELECT NETSIS_ADI FROM tb_plasiyer WHERE plasiyer_giris_kodu = 'D01'").text(0, 0),
              "NETSIS");
}

TEST_F(SiparisOnayProceduresTest, RepresentativesWithTheirNames) {
    const DataSet reps = c.query("EXEC ap_GetPlasiyer");
    // Row 0 is read by number below, so a short result has to stop the test here.
    ASSERT_GE(reps.rowCount(), 3);
    EXPECT_EQ(reps.text(0, "PLASIYER_KODU"), "P01");
    EXPECT_EQ(reps.text(0, "PLASIYER_ACIKLAMA"), "MURAT AYDEMİR");
    for (int r = 0; r < reps.rowCount(); ++r) EXPECT_FALSE(reps.text(r, "PLASIYER_KODU").isEmpty());
}

}  // namespace
