/*
 * Checks how a row of column flags and the program settings decide which search grid columns show,
 * which panels stay and which captions appear. Most tests build a one-row data set with flagRow,
 * read it through KolonAyar::fromRow, hand the result and a TProperties to gridValues, and apply
 * the returned ops to a fresh DataGrid. The others apply caption ops alone, or run the load and
 * save queries on a ScriptedConnection and inspect the recorded SQL and parameters.
 */
#include "ScriptedConnection.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "stock/AramaKolonlari.h"

#include <gtest/gtest.h>

namespace {

// A flag row as the server gives it: every flag at `value`, with some changed.
db::DataSet flagRow(int value, const QHash<QString, QVariant>& changed = {}) {
    // These leading columns hold a text and two decimals, not flags, so they get fixed values and
    // the filling loop starts at index 3, the first flag.
    QStringList columns = {"kl_baslik", "kl_carpan", "kl_iskcarpan"};
    for (const stock::KolonFlag& f : stock::kolonFlaglari()) columns << f.name;
    QList<QVariant> row = {"SATIŞ", 1.5, 2.0};
    for (int i = 3; i < columns.size(); ++i) row << value;
    // A key must be one of the columns built above: for an unknown name indexOf gives -1, which is
    // no valid index into the row.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) row[columns.indexOf(it.key())] = it.value();
    return makeDataSet(columns, {row});
}

// Each call builds its own grid, so visibility never carries over from an earlier call. The ids
// come back in grid order, and expected lists must follow that order, not the order of the flags.
QStringList visibleIds(const stock::GridValues& values) {
    ui::DataGrid grid;
    grid.setColumns(stock::aramaKolonlari());
    grid.apply(values.ops);
    QStringList out;
    for (const ui::GridColumn& c : grid.visibleColumns()) out << c.id;
    return out;
}

core::TProperties settingsWith(int stokDurum) {
    core::TProperties s;
    s.StokDurum = stokDurum;
    return s;
}

}  // namespace

TEST(AramaKolonlari, OnlyTheBasketMarkerIsShownByDefault) {
    ui::DataGrid grid;
    grid.setColumns(stock::aramaKolonlari());
    ASSERT_EQ(grid.visibleColumns().size(), 1);
    EXPECT_EQ(grid.visibleColumns()[0].id, "grdAramaViewStokIcon");
    // column() finds hidden columns too, so hints and formats can be checked without showing them
    // first.
    EXPECT_EQ(grid.column("grdAramaViewmuadil")->headerHint, "Muadillerin gelmesi için çif tıklayınız..");
    EXPECT_EQ(grid.column("grdAramaViewSizinFiat")->displayFormat, ",0.00 TL;-,0.00 TL");
}

TEST(GetGridValues, EveryFlagZeroShowsOnlyTheBasketMarker) {
    EXPECT_EQ(visibleIds(stock::gridValues(stock::KolonAyar::fromRow(flagRow(0)), settingsWith(3))),
              QStringList({"grdAramaViewStokIcon"}));
}

TEST(GetGridValues, NoFlagRowReadsAsZeroesAndAnEmptyCaption) {
    // The set has a column but no rows, so fromRow must fall back to zeroes instead of reading a
    // first row.
    const stock::KolonAyar ayar = stock::KolonAyar::fromRow(makeDataSet({"kl_baslik"}, {}));
    const stock::GridValues values = stock::gridValues(ayar, settingsWith(1));
    EXPECT_EQ(visibleIds(values), QStringList({"grdAramaViewStokIcon"}));
    ui::DataGrid grid;
    grid.setColumns(stock::aramaKolonlari());
    grid.apply(values.ops);
    EXPECT_EQ(grid.column("grdAramaViewSizinFiat")->caption, "");
}

TEST(GetGridValues, NullFlagsHideAndUnknownValuesShow) {
    // Null, 0 and 2 hide a column, while other values show it: kl_marka (null) and kl_stok_adi (2)
    // stay hidden, kl_arac (7) and kl_stok_kodu (1) appear.
    const stock::KolonAyar ayar = stock::KolonAyar::fromRow(
        flagRow(0, {{"kl_marka", QVariant()}, {"kl_arac", 7}, {"kl_stok_adi", 2}, {"kl_stok_kodu", 1}}));
    EXPECT_EQ(visibleIds(stock::gridValues(ayar, settingsWith(1))),
              QStringList({"grdAramaViewstokkodu", "grdAramaViewStokIcon", "grdAramaViewArac"}));
}

// One flag value is used for both the status and the balance columns. The list in shown leaves out
// the basket marker, which the test adds itself.
struct WarehouseCase {
    int flag;
    int stokDurum;
    QStringList shown;
};

class WarehouseColumnsTest : public ::testing::TestWithParam<WarehouseCase> {};

TEST_P(WarehouseColumnsTest, FollowTheFlagAndTheNumberOfWarehouses) {
    const WarehouseCase& t = GetParam();
    const stock::KolonAyar ayar =
        stock::KolonAyar::fromRow(flagRow(0, {{"kl_stok_durumu", t.flag}, {"kl_bakiye", t.flag}}));
    QStringList expected = t.shown;
    // The marker column stands before the warehouse columns in the grid and shows in every case,
    // so it goes in front.
    expected.insert(0, "grdAramaViewStokIcon");
    EXPECT_EQ(visibleIds(stock::gridValues(ayar, settingsWith(t.stokDurum))), expected);
}

// With flag 1, StokDurum sets how many columns of each group appear: 2 gives the unsuffixed column
// and the one ending in 1. Flags 0 and 2 hide both groups even with three warehouses.
INSTANTIATE_TEST_SUITE_P(Warehouses, WarehouseColumnsTest,
                         ::testing::Values(WarehouseCase{1, 1, {"grdAramaViewStokDurumu", "grdAramaViewBakiye"}},
                                           WarehouseCase{1,
                                                         2,
                                                         {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1",
                                                          "grdAramaViewBakiye", "grdAramaViewBakiye1"}},
                                           WarehouseCase{1,
                                                         3,
                                                         {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1",
                                                          "grdAramaViewStokDurumu2", "grdAramaViewBakiye",
                                                          "grdAramaViewBakiye1", "grdAramaViewBakiye2"}},
                                           WarehouseCase{0, 3, {}}, WarehouseCase{2, 3, {}}));

TEST(GetGridValues, TheDiscountPanelsGoWhenNoneOfTheirFieldsIsShown) {
    const core::TProperties s = settingsWith(1);
    // Unlike the tests above, this starts from every flag at 1, so each call names only the flags
    // it turns off.
    auto controls = [&s](const QHash<QString, QVariant>& changed) {
        return stock::gridValues(stock::KolonAyar::fromRow(flagRow(1, changed)), s).controls;
    };
    // A 2 counts as off just like a 0, so none of the three general discounts is left and both
    // general panels go. The line discounts are still 1 and keep their own panel.
    const auto genelOff = controls({{"kl_isk1", 0}, {"kl_isk2", 2}, {"kl_isk3", 0}});
    EXPECT_FALSE(genelOff.value("pnlGenel1"));
    EXPECT_FALSE(genelOff.value("pnlGenel2"));
    EXPECT_TRUE(genelOff.value("pnlSatir1"));
    // The fourth line discount does not keep the line panels.
    const auto satirOff = controls({{"kl_isk4", 0}, {"kl_isk5", 0}, {"kl_isk6", 0}, {"kl_isk7", 1}});
    EXPECT_FALSE(satirOff.value("pnlSatir1"));
    EXPECT_FALSE(satirOff.value("pnlSatir2"));
    EXPECT_TRUE(satirOff.value("numSatir4"));
    EXPECT_TRUE(satirOff.value("pnlGenel1"));
    // Other screens' columns follow their flag.
    EXPECT_FALSE(controls({{"kl_bakiye", 0}}).value("grdv_sb_StokBakiye"));
    EXPECT_TRUE(controls({}).value("grdSepetViewFabrikaStok"));
}

TEST(GetGridValues, PointsColumnsFollowTheSettingsNotTheFlags) {
    core::TProperties s = settingsWith(1);
    s.PuanUygulamasi = true;
    // Every flag is zero here, so a column beyond the basket marker can only come from the
    // settings.
    const stock::GridValues values = stock::gridValues(stock::KolonAyar::fromRow(flagRow(0)), s);
    EXPECT_EQ(visibleIds(values), QStringList({"grdAramaViewStokIcon", "grdAramaViewPuan"}));
    EXPECT_TRUE(values.controls.value("tabPuan"));
    s.PuanUygulamasi = false;
    s.PuanDeger = true;
    EXPECT_EQ(visibleIds(stock::gridValues(stock::KolonAyar::fromRow(flagRow(0)), s)),
              QStringList({"grdAramaViewStokIcon", "grdAramaViewPuanDeger"}));
}

TEST(CaptionStep, StatusBalanceAndDiscountColumnsTakeTheSettingsCaptions) {
    core::TProperties s;
    // The unsuffixed caption belongs to the first warehouse, so the suffix runs one behind:
    // StokDurumCaption3 names the fourth. Each caption goes to both the status and the balance
    // column of its warehouse.
    s.StokDurumCaption = "MERKEZ";
    s.StokDurumCaption1 = "ŞUBE";
    s.StokDurumCaption3 = "DÖRT";
    s.IskKolon1 = "Genel 1";
    s.IskKolon7 = "Son";
    ui::DataGrid grid;
    grid.setColumns(stock::aramaKolonlari());
    grid.apply(stock::captionOps(s));
    EXPECT_EQ(grid.column("grdAramaViewStokDurumu")->caption, "MERKEZ");
    EXPECT_EQ(grid.column("grdAramaViewBakiye")->caption, "MERKEZ");
    EXPECT_EQ(grid.column("grdAramaViewStokDurumu1")->caption, "ŞUBE");
    EXPECT_EQ(grid.column("grdAramaViewBakiye1")->caption, "ŞUBE");
    EXPECT_EQ(grid.column("grdAramaViewBakiye3")->caption, "DÖRT");
    EXPECT_EQ(grid.column("grdAramaViewIsk1")->caption, "Genel 1");
    EXPECT_EQ(grid.column("grdAramaViewIsk7")->caption, "Son");
}

TEST(KolonAyarQueries, CustomersReadTheirCustomerRowAndRepresentativesTheirOwn) {
    core::TProgramUser u;
    u.KullaniciKodu = "P01";
    // The customer code is filled in for the representative as well, so a query keyed by the wrong
    // field would send 120.005 instead of P01.
    u.CariKodu = "120.005";
    u.Plasiyermi = "E";
    ScriptedConnection c;
    c.on("select", makeDataSet({"kl_baslik"}, {}));
    stock::gridFlagRow(c, u);
    u.Plasiyermi = "H";
    u.CariKodu = "120.001";
    stock::gridFlagRow(c, u);
    ASSERT_EQ(c.calls().size(), 2);
    EXPECT_TRUE(c.calls()[0].sql.startsWith("select kl_baslik, kl_carpan, kl_iskcarpan, kl_resim,"));
    EXPECT_TRUE(c.calls()[0].sql.endsWith("KL_KOLIADEDI from tb_plasiyer where plasiyer_giris_kodu=:kodu"));
    EXPECT_EQ(c.calls()[0].params.value("kodu"), QVariant("P01"));
    EXPECT_TRUE(c.calls()[1].sql.endsWith(" from tb_carisabit where cari_kod=:kodu"));
    EXPECT_EQ(c.calls()[1].params.value("kodu"), QVariant("120.001"));
}

TEST(KolonAyarQueries, SaveWritesThirtyFourColumnsButNeverTheFactoryStockFlag) {
    core::TProgramUser u;
    u.KullaniciKodu = "P01";
    u.Plasiyermi = "E";
    // The factory stock flag is set to 1 on purpose: the save must leave it out even when it has a
    // value.
    stock::KolonAyar a = stock::KolonAyar::fromRow(flagRow(1, {{"kl_resim", 2}, {"kl_TedarikciDurum", 1}}));
    a.kl_baslik = "FİYAT";
    ScriptedConnection c;
    c.on("UPDATE", 1);
    stock::kolonAyarKaydet(c, u, a);
    ASSERT_EQ(c.calls().size(), 1);
    const ScriptedConnection::Call& call = c.calls()[0];
    EXPECT_TRUE(call.sql.startsWith("UPDATE tb_plasiyer SET kl_baslik=:kl_baslik, kl_carpan=:kl_carpan,"));
    EXPECT_TRUE(call.sql.endsWith(" WHERE plasiyer_giris_kodu=:kod"));
    EXPECT_FALSE(call.sql.contains("TedarikciDurum", Qt::CaseInsensitive));
    EXPECT_EQ(call.params.size(), 35);  // 34 columns and the key
    EXPECT_EQ(call.params.value("kod"), QVariant("P01"));
    EXPECT_EQ(call.params.value("kl_baslik"), QVariant("FİYAT"));
    EXPECT_EQ(call.params.value("kl_carpan"), QVariant(1.5));
    EXPECT_EQ(call.params.value("kl_resim"), QVariant(2));
    EXPECT_EQ(call.params.value("KL_KOLIADEDI"), QVariant(1));

    u.Plasiyermi = "H";
    u.CariKodu = "120.001";
    stock::kolonAyarKaydet(c, u, a);
    EXPECT_TRUE(c.calls()[1].sql.startsWith("UPDATE tb_carisabit SET "));
    EXPECT_TRUE(c.calls()[1].sql.endsWith(" WHERE cari_kod=:kod"));
    EXPECT_EQ(c.calls()[1].params.value("kod"), QVariant("120.001"));
}

TEST(CaptionStep, TheBasketAndThePanelTakeTheSameCaptionsAndThePocketDiscountIsForRepresentatives) {
    core::TProperties s;
    s.StokDurumCaption2 = "DEPO 3";
    s.IskKolon6 = "Kampanya";
    s.IskKolon3 = "Genel 3";
    ui::DataGrid basket;
    basket.setColumns({{"grdv_Spt_stokdurum2", "", "", {}, {}, {}, true, 0, -1},
                       {"Grdv_Spt_Bakiye2", "", "", {}, {}, {}, true, 0, -1},
                       {"grdv_spt_KmpIsk", "", "", {}, {}, {}, true, 0, -1},
                       {"grdv_spt_CepIsk", "", "", {}, {}, {}, true, 0, -1}});
    const stock::OtherCaptions customer = stock::otherCaptions(s, false);
    for (const ui::ColumnOp& op : customer.basketOps) basket.apply(op);
    EXPECT_EQ(basket.column("grdv_Spt_stokdurum2")->caption, "DEPO 3");
    EXPECT_EQ(basket.column("Grdv_Spt_Bakiye2")->caption, "DEPO 3");
    EXPECT_EQ(basket.column("grdv_spt_KmpIsk")->caption, "Kampanya");
    EXPECT_FALSE(basket.column("grdv_spt_CepIsk")->visible);
    EXPECT_EQ(customer.labels.value("lblGenel3"), "Genel 3");
    // Line labels count from the fourth discount, so IskKolon6 lands on lblSatir3, and the same
    // text also heads the basket's grdv_spt_KmpIsk column.
    EXPECT_EQ(customer.labels.value("lblSatir3"), "Kampanya");
    // The same grid is reused after the customer's ops hid the pocket discount, so the
    // representative's ops must show it explicitly. The loop keeps the temporary result alive
    // because basketOps is a data member of it.
    for (const ui::ColumnOp& op : stock::otherCaptions(s, true).basketOps) basket.apply(op);
    EXPECT_TRUE(basket.column("grdv_spt_CepIsk")->visible);
}
