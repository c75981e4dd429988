// The basket procedures as the basket page calls them, on the demo basket of 120.001: four
// lines of the dealer at terminal 2 and three of representative P01 at terminal 1.
#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCommand.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// The field order matters: sepet() fills this struct by position from @BRUTTUTAR, @SATIRISK,
// @TOPLAMISK and @KDV.
struct Totals {
    double brut, satirIsk, toplamIsk, kdv;
};

class SepetProceduresTest : public ::testing::Test {
protected:
    EmbeddedFixture server;
    Connection& c = server.connection();

    // Calls ap_Sepet for 120.001. The defaults describe the dealer at terminal 2; a representative
    // needs "E", his code and his terminal. With tumu set the whole basket comes back, whoever is
    // asking.
    DataSet sepet(bool tumu, Totals* totals = nullptr, const QString& plasiyermi = "H",
                  const QString& plasiyerKodu = "", int terminal = 2) {
        ProcedureCommand command("ap_Sepet");
        command.addInput("@CARIKOD", ParamType::String, "120.001")
            .addInput("@PLASIYERMI", ParamType::String, plasiyermi)
            .addInput("@PLASIYERKODU", ParamType::String, plasiyerKodu)
            .addInput("@TERMINALNO", ParamType::Integer, terminal)
            .addInput("@TUMU", ParamType::Boolean, tumu);
        // The outputs are declared with a start value of 0.0 and read after the call, when the
        // caller wants the totals.
        for (const char* o : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            command.addOutput(o, ParamType::Float, 0, 0.0);
        DataSet rows = c.callProcedure(command);
        if (totals)
            *totals = {command.output("@BRUTTUTAR").toDouble(), command.output("@SATIRISK").toDouble(),
                       command.output("@TOPLAMISK").toDouble(), command.output("@KDV").toDouble()};
        return rows;
    }
    // The condition is pasted into the SQL as it stands and runs over the whole tb_sepet, so a
    // test that means one customer has to name him in it.
    int lines(const QString& where) {
        return c.query("SELECT COUNT(*) FROM tb_sepet WHERE " + where).value(0, 0).toInt();
    }
};

TEST_F(SepetProceduresTest, ScopesAreTheUsersOwnLinesAtHisWorkstationOrTheWholeBasket) {
    // The 7 are the dealer's four lines plus the representative's three, although the call is made
    // with the dealer's defaults.
    EXPECT_EQ(sepet(true).rowCount(), 7);
    EXPECT_EQ(sepet(false).rowCount(), 4);
    EXPECT_EQ(sepet(false, nullptr, "E", "P01", 1).rowCount(), 3);
    EXPECT_EQ(sepet(false, nullptr, "E", "P01", 5).rowCount(), 0);  // his lines, another workstation

    const DataSet rows = sepet(true);
    // Checked by name only, so the order of the columns is free.
    for (const char* column :
         {"sp_onay",        "stok_kodu",   "STOK_ADI",   "IMG",         "sp_not",       "sepet_kayit",   "uretici_kodu",
          "kayit_zamani",   "marka",       "muadil",     "muadil_kod",  "miktar",       "stok_durum",    "stok_durum1",
          "stok_durum2",    "stok_durum3", "TSTOKDURUM", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2",  "STOK_BAKIYE3",
          "olcu_br1",       "Liste_fiat",  "ORAN1",      "ORAN2",       "ORAN3",        "ORAN4",         "ORAN5",
          "ORAN6",          "ORAN7",       "cep_isk",    "OZELFIYAT",   "NETMALIYET",   "KDVNETMALIYET", "NETTOPLAM",
          "KDVLINETTOPLAM", "raf_kodu",    "KAMPANYA",   "INCKEYNO"})
        EXPECT_TRUE(rows.hasColumn(column)) << column;
}

TEST_F(SepetProceduresTest, PricesFollowTheSearchAndTheLinesOwnTerms) {
    const DataSet rows = sepet(true);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString stok = rows.text(r, "stok_kodu");
        // The expected net price is taken from the stock procedure for the same customer, so the
        // basket and the stock information cannot drift apart.
        const DataSet bilgi =
            c.query("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD", {{"STOK_KODU", stok}, {"CARIKOD", "120.001"}});
        ASSERT_EQ(bilgi.rowCount(), 1) << stok.toStdString();
        const double net = bilgi.real(0, "NETMALIYET");
        const double cep = rows.real(r, "cep_isk"), ozel = rows.real(r, "OZELFIYAT"), miktar = rows.real(r, "miktar");
        // A special price replaces the net price; otherwise the pocket discount comes off it.
        const double expected = ozel > 0 ? ozel : std::round(net * (100 - cep)) / 100;
        EXPECT_NEAR(rows.real(r, "NETMALIYET"), expected, 0.005) << stok.toStdString();
        EXPECT_DOUBLE_EQ(rows.real(r, "Liste_fiat"), bilgi.real(0, "LISTE_FIAT"));
        EXPECT_NEAR(rows.real(r, "NETTOPLAM"), rows.real(r, "NETMALIYET") * miktar, 0.005);
        EXPECT_GT(rows.real(r, "KDVLINETTOPLAM"), rows.real(r, "NETTOPLAM"));
    }
    // The demo has both terms, so both rules above were checked.
    EXPECT_EQ(lines("cep_isk > 0 AND OZELFIYAT = 0"), 1);
    EXPECT_EQ(lines("OZELFIYAT > 0"), 1);
}

TEST_F(SepetProceduresTest, OutputsTotalTheMarkedLinesOfTheScopeOnly) {
    Totals all{}, own{};
    const DataSet rows = sepet(true, &all);
    double brut = 0, net = 0, kdvli = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Unmarked lines are returned as rows but must not count in the totals.
        if (rows.integer(r, "sp_onay") == 0) continue;
        // The gross amount is rounded to cents line by line before it is added up. Rounding just
        // the final sum could differ by a few cents.
        brut += std::round(rows.real(r, "Liste_fiat") * rows.real(r, "miktar") * 100) / 100;
        net += rows.real(r, "NETTOPLAM");
        kdvli += rows.real(r, "KDVLINETTOPLAM");
    }
    ASSERT_GT(brut, 0);
    EXPECT_NEAR(all.brut, brut, 0.005);
    // The total discount is the gross sum minus the net sum, and @KDV is what the tax adds on top
    // of the net sum. The line discount checked below is a part of the total discount, so it
    // cannot exceed it.
    EXPECT_NEAR(all.toplamIsk, brut - net, 0.005);
    EXPECT_NEAR(all.kdv, kdvli - net, 0.005);
    EXPECT_GT(all.satirIsk, 0);
    EXPECT_LE(all.satirIsk, all.toplamIsk);

    sepet(false, &own);
    // The dealer's own scope leaves out the representative's marked lines, so its gross sum must
    // be smaller.
    EXPECT_LT(own.brut, all.brut);

    c.execute("update tb_sepet set sp_onay=0 where cari_kodu='120.001'");
    // Starting from ones shows that the zeros below were really written by the call. The seven
    // rows still come back, because marking affects the totals and not the listing.
    Totals none{1, 1, 1, 1};
    EXPECT_EQ(sepet(true, &none).rowCount(), 7);
    EXPECT_EQ(none.brut, 0);
    EXPECT_EQ(none.toplamIsk, 0);
    EXPECT_EQ(none.kdv, 0);
}

TEST_F(SepetProceduresTest, DeleteTakesTheScopeOrOneLine) {
    // With TUMU false the three lines of P01 at terminal 1 go and the dealer's four stay.
    c.execute(
        "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
        {{"CARIKOD", "120.001"}, {"PLASIYERMI", "E"}, {"PLASIYERKODU", "P01"}, {"TERMINALNO", 1}, {"TUMU", false}});
    EXPECT_EQ(lines("cari_kodu='120.001'"), 4);
    EXPECT_EQ(lines("cari_kodu='120.001' AND plasiyermi='E'"), 0);

    // The key comes from the first row of the whole basket. Deleting by it must remove that one
    // line and leave three of the four.
    const int key = int(sepet(true).integer(0, "INCKEYNO"));
    c.execute("EXEC ap_SepetDeleteID :KEY", {{"KEY", key}});
    EXPECT_EQ(lines(QString("inckeyno=%1").arg(key)), 0);
    EXPECT_EQ(lines("cari_kodu='120.001'"), 3);

    // The caller is still P01, who has no lines left here. With TUMU true his code and terminal no
    // longer limit the delete, so the dealer's three lines go too.
    c.execute(
        "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
        {{"CARIKOD", "120.001"}, {"PLASIYERMI", "E"}, {"PLASIYERKODU", "P01"}, {"TERMINALNO", 1}, {"TUMU", true}});
    EXPECT_EQ(lines("cari_kodu='120.001'"), 0);
}

// A moved line keeps every value it had; a stock the new customer already holds keeps his
// lines as they were, beside the moved one.
TEST_F(SepetProceduresTest, MovingTakesTheMarkedLinesOfTheScopeAsTheyAre) {
    auto move = [this](bool tumu) {
        c.execute(
            "EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet",
            {{"EskiCariKod", "120.001"}, {"YeniCariKod", "120.004"}, {"PLASIYERKODU", "P01"}, {"TumSepet", tumu}});
    };
    const QString columns = "inckeyno, stok_kodu, miktar, cep_isk, OZELFIYAT, sp_not, sp_onay, terminal_no, kayit_zamani";
    auto snapshot = [&](const QString& where) {
        return c.query("SELECT " + columns + " FROM tb_sepet WHERE " + where + " ORDER BY inckeyno");
    };
    auto expectSame = [&](const DataSet& before, const DataSet& after, const char* what) {
        ASSERT_EQ(after.rowCount(), before.rowCount()) << what;
        for (int r = 0; r < before.rowCount(); ++r)
            for (const QString& col : columns.split(", "))
                EXPECT_EQ(after.value(r, col), before.value(r, col)) << what << " " << col.toStdString();
    };

    // P01's first marked line carries every term a line can have; 120.004 already holds
    // that stock twice: his own marked 3 and another representative's unmarked 2.
    const DataSet own = snapshot("cari_kodu='120.001' AND kayit_id='P01' AND sp_onay=1");
    ASSERT_EQ(own.rowCount(), 2);
    const QString stok = own.text(0, "stok_kodu");
    c.execute("UPDATE tb_sepet SET miktar=5, cep_isk=7.5, OZELFIYAT=42.5, sp_not='Pazartesi sevk' WHERE inckeyno=:k",
              {{"k", own.integer(0, "inckeyno")}});
    c.execute(
        "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay)"
        " VALUES ('120.004', :s, 3, 'H', '', 2, '120.004', 1), ('120.004', :s, 2, 'E', 'P02', 4, 'P02', 0)",
        {{"s", stok}});
    const DataSet held = c.query("SELECT " + columns +
                                 ", kayit_id, plasiyermi, plasiyer_kodu FROM tb_sepet WHERE cari_kodu='120.004' "
                                 "ORDER BY inckeyno");
    const DataSet moved = snapshot("cari_kodu='120.001' AND kayit_id='P01' AND sp_onay=1");
    const DataSet dealers = snapshot("cari_kodu='120.001' AND kayit_id<>'P01' AND sp_onay=1");
    ASSERT_EQ(dealers.rowCount(), 4);

    move(false);  // only P01's own marked lines
    EXPECT_EQ(lines("cari_kodu='120.001'"), 5);
    EXPECT_EQ(lines("cari_kodu='120.001' AND kayit_id='P01'"), 1);  // the unmarked one stays
    expectSame(moved, snapshot("cari_kodu='120.004' AND kayit_id='P01'"), "moved");
    EXPECT_EQ(c.query("SELECT sp_not FROM tb_sepet WHERE inckeyno=:k", {{"k", own.integer(0, "inckeyno")}}).text(0, 0),
              "Pazartesi sevk");
    const DataSet heldAfter = c.query("SELECT " + columns +
                                      ", kayit_id, plasiyermi, plasiyer_kodu FROM tb_sepet WHERE cari_kodu='120.004' "
                                      "AND kayit_id<>'P01' ORDER BY inckeyno");
    ASSERT_EQ(heldAfter.rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < held.columnCount(); ++col)
            EXPECT_EQ(heldAfter.value(r, col), held.value(r, col)) << "held " << r << " " << col;
    EXPECT_EQ(lines("cari_kodu='120.004'"), 4);

    move(true);  // every marked line: the dealer's four too
    EXPECT_EQ(lines("cari_kodu='120.001'"), 1);
    EXPECT_EQ(lines("cari_kodu='120.004'"), 8);
    DataSet dealersAfter = c.query("SELECT " + columns + " FROM tb_sepet WHERE inckeyno IN (" +
                                   [&] {
                                       QStringList keys;
                                       for (int r = 0; r < dealers.rowCount(); ++r)
                                           keys << QString::number(dealers.integer(r, "inckeyno"));
                                       return keys.join(',');
                                   }() +
                                   ") AND cari_kodu='120.004' ORDER BY inckeyno");
    expectSame(dealers, dealersAfter, "dealer's");
    // The mover put them into this basket.
    EXPECT_EQ(lines("cari_kodu='120.004' AND kayit_id='P01' AND plasiyermi='E' AND plasiyer_kodu='P01'"), 6);

    // The unmarked line stays, also in the whole basket.
    move(true);
    EXPECT_EQ(lines("cari_kodu='120.001'"), 1);
}

}  // namespace
