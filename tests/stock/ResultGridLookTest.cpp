// The result grid's pictures, hints and colours on its real columns, hints asking a
// scripted server.
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MarkerIcons.h"
#include "stock/AramaKolonlari.h"
#include "stock/ResultGridLook.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Goes through QImage because QPixmap has no equality operator, while images compare by content.
QImage icon(ui::Marker m, int height = 16) { return ui::markerIcon(m, height).toImage(); }

// Wires the result grid's look to a scripted server and fills it with two contrasting rows.
// Members are built in declaration order, so properties and user must stay above data, whose
// constructor takes both. The context holds pointers to these members, which lets a test change a
// setting or the user after the look is installed and see the effect at once.
class ResultGridLookTest : public ::testing::Test {
protected:
    ResultGridLookTest() : data(properties, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        // The cast is valid only because the factory set just before makes ScriptedConnection
        // objects, so the factory must be set before dbSirket() is first asked.
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        context = {&properties, &user, &data, nullptr};
        grid.setColumns(stock::aramaKolonlari());
        // The lambda reads arayiniz each time a hint needs it, so a test can change the text later
        // without installing the look again.
        stock::installResultGridLook(grid, context, [this] { return arayiniz; });
        // Two rows: every marker set in the first, none in the second.
        grid.setDataSet(makeDataSet(
            {"stok_kodu", "IMG",        "STOKNOT",       "TSTOKDURUM",  "STOKICON",    "muadil",       "tamamlayici",
             "KAMPANYA",  "stok_durum", "stok_durum1",   "stok_durum2", "stok_bakiye", "stok_bakiye1", "RENK1",
             "RENK2",     "oran1",      "oran2",         "oran3",       "oran4",       "ORAN5",        "ORAN6",
             "ORAN7",     "netmaliyet", "KDVNETMALIYET", "LISTE_FIAT",  "sizin_fiat"},
            {{"ALT-1", 1, 1,  "1", "13", "1", 1, 1, "3ARA", "1VAR", "5YOK", 12,    0,
              0,       0, 10, 0,   0,    0,   5, 0, 0,      84.55,  101.46, 120.0, 130.0},
             {"ALT-2", 0, 0, "0", "", "0", 0, 0, "", "",  QVariant(), QVariant(), -2,
              0,       0, 0, 0,   0,  0,   0, 0, 0,  1.0, 1.2,        2.0,        3.0}}));
    }

    ScopedLocalFiles files;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
    ui::DataGrid grid;
    QString arayiniz = "Arayınız..";
};

}  // namespace

TEST_F(ResultGridLookTest, EachMarkerColumnDrawsItsPictureForItsValueOnly) {
    const struct {
        const char* column;
        ui::Marker first;
    } cases[] = {
        {"grdAramaViewResim", ui::Marker::Camera},
        {"grdAramaViewStokNot", ui::Marker::Note},
        {"grdAramaViewFabrikaStok", ui::Marker::SupplierStock},
        {"grdAramaViewStokIcon", ui::Marker::BoughtThisYearInBasket},
        {"grdAramaViewmuadil", ui::Marker::Equivalent},
        {"grdAramaViewtamamlayici", ui::Marker::Complement},
        {"grdAramaViewKampanya", ui::Marker::NetPriceCampaign},
        {"grdAramaViewStokDurumu", ui::Marker::CallUs},
        {"grdAramaViewStokDurumu1", ui::Marker::InStock},
        {"grdAramaViewStokDurumu2", ui::Marker::OutOfStock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // In a cell of 80 by 20 the picture is 16 high, the default height of icon().
        EXPECT_EQ(grid.cellIcon(0, c.column, QSize(80, 20)).toImage(), icon(c.first));
        EXPECT_TRUE(grid.cellIcon(1, c.column, QSize(80, 20)).isNull());
        // The display value must be empty, or raw codes such as 3ARA would be written beside the
        // picture.
        EXPECT_FALSE(grid.model()->data(grid.model()->index(0, grid.model()->columnOf(c.column))).isValid());
    }
    // A narrower cell shrinks the picture: at 30 wide the same marker is 10 high instead of 16.
    EXPECT_EQ(grid.cellIcon(0, "grdAramaViewStokIcon", QSize(30, 20)).toImage(),
              icon(ui::Marker::BoughtThisYearInBasket, 10));
    EXPECT_TRUE(grid.cellIcon(0, "grdAramaViewStokAdi").isNull());

    // The setting arrives with the login and splits the equivalents at once.
    properties.MuadilVarYok = true;
    EXPECT_EQ(grid.cellIcon(0, "grdAramaViewmuadil").toImage(), icon(ui::Marker::EquivalentInStock));
}

TEST_F(ResultGridLookTest, ACustomerReadsTheStatesAndTheMarkersMeaning) {
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokDurumu"), "Arayınız..");
    arayiniz = "2 Güne Tedarik";  // what an edition puts on the legend
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokDurumu"), "2 Güne Tedarik");
    EXPECT_EQ(grid.cellHint(1, "grdAramaViewStokDurumu"), "");
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokDurumu1"), "");  // the second warehouse has no hint
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokDurumu2"), "Temin süresi minumum 15 gündür");
    // This row's stok_durum2 is null and still gives the text, so the third warehouse's hint does
    // not depend on the state, unlike the first one's.
    EXPECT_EQ(grid.cellHint(1, "grdAramaViewStokDurumu2"), "Temin süresi minumum 15 gündür");
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokIcon"), "Bu Sene almış ve sepette var");
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewmuadil"), "Muadili var");
    properties.MuadilVarYok = true;
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewmuadil"), "Muadili var, stokta mevcut");
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewtamamlayici"), "Tamamlayıcısı var");
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewKampanya"), "Net Fiyat Kampanyası");
    // The discount line joins only the rates that are not zero: oran1 is 10 and ORAN5 is 5, which
    // gives %10+5. The two prices come from netmaliyet and KDVNETMALIYET.
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewListeFiyati"),
              "İskonto : %10+5\r\rNet Fiyat : 84,55 TL\rKDV'li Net Fiyat : 101,46 TL");
    // The hint is the net cost with tax, 101.46, and not the 130.0 held in the column's own
    // sizin_fiat field.
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewSizinFiat"), "101,46");
    // A customer's hints are built from the row alone, so none of them may cost a query.
    EXPECT_TRUE(server->calls().isEmpty());
}

TEST_F(ResultGridLookTest, ARepresentativeReadsTheOpenOrdersOnEveryHint) {
    user.Plasiyermi = "E";
    server->on("STHAR_GCKOD='G'", db::DataSet({"", ""}));
    server->on("STHAR_GCKOD='C'", db::DataSet({""}));
    // This row has no stock state, yet a representative's hint still asks for the orders. With
    // both answers empty, only the separator between the two parts is left.
    EXPECT_EQ(grid.cellHint(1, "grdAramaViewStokDurumu"), "\r");
    // Scripting the same text again replaces the earlier answer for the calls that follow.
    server->on("STHAR_GCKOD='G'", makeDataSet({"", ""}, {{QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 25}}));
    server->on("STHAR_GCKOD='C'", makeDataSet({""}, {{12}}));
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokDurumu"),
              "Siparis Tarihi:01.12.2026 25 Adet\rMüşteri Siparişi :12 Adet");
    // Each hint runs two queries, so two hints make four calls: the first pair asks for ALT-2, the
    // second pair for ALT-1.
    ASSERT_EQ(server->calls().size(), 4);
    EXPECT_EQ(server->calls()[2].params.value("STOKKODU"), QVariant("ALT-1"));
    EXPECT_EQ(server->calls()[1].params.value("STOKKODU"), QVariant("ALT-2"));

    server->on("TBLSIPATRA", db::DbError("bağlantı koptu"));
    // A failing order query is not swallowed: the error passes through cellHint to the caller.
    EXPECT_THROW(grid.cellHint(0, "grdAramaViewStokDurumu"), db::DbError);
}

TEST_F(ResultGridLookTest, NoteHintsAskTheServerOnlyForAFlaggedRowAndOnlyTheStockNoteForgivesErrors) {
    server->on("ap_TedarikciStokAciklama", makeDataSet({"ACIKLAMA"}, {{"Fabrikada 40 adet"}}));
    server->on("ap_GetStokBilgi", makeDataSet({"STOKNOT_BILGI"}, {{"Takım satılır"}}));
    EXPECT_EQ(grid.cellHint(1, "grdAramaViewFabrikaStok"), "");
    EXPECT_EQ(grid.cellHint(1, "grdAramaViewStokNot"), "");
    // Both flags are 0 in the second row, so the hints return empty before reaching the server,
    // although answers are scripted.
    EXPECT_TRUE(server->calls().isEmpty());
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewFabrikaStok"), "Fabrikada 40 adet");
    // The user here is not marked as a representative, and the procedure is told so through this
    // parameter.
    EXPECT_EQ(server->calls().last().params.value("PLASIYERMI"), QVariant(false));
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokNot"), "Takım satılır");

    server->on("ap_GetStokBilgi", db::DbError("zaman aşımı"));
    // The stock note turns a server error into an empty hint, whereas the factory note below lets
    // the same error through.
    EXPECT_EQ(grid.cellHint(0, "grdAramaViewStokNot"), "");
    server->on("ap_TedarikciStokAciklama", db::DbError("zaman aşımı"));
    EXPECT_THROW(grid.cellHint(0, "grdAramaViewFabrikaStok"), db::DbError);
}

TEST_F(ResultGridLookTest, BalancesRowsAndTheCostColumnAreColoured) {
    // Only a balance above zero is green: 12 here. The 0 in stok_bakiye1, the null and the -2 in
    // the second row all count as out of stock and turn red.
    EXPECT_EQ(grid.cellStyle(0, "grdAramaViewBakiye").background, QColor(0x79, 0xff, 0x79));
    EXPECT_EQ(grid.cellStyle(0, "grdAramaViewBakiye").foreground, QColor(Qt::black));
    EXPECT_EQ(grid.cellStyle(0, "grdAramaViewBakiye1").background, QColor(0xff, 0x5b, 0x5b));
    EXPECT_EQ(grid.cellStyle(1, "grdAramaViewBakiye").background, QColor(0xff, 0x5b, 0x5b));  // empty
    EXPECT_EQ(grid.cellStyle(1, "grdAramaViewBakiye1").foreground, QColor(Qt::white));
    // The cost column keeps its own colour even in the first row, where the campaign colour fills
    // an ordinary column.
    EXPECT_EQ(grid.cellStyle(0, "grdAramaViewKDVDahilMaliyet").background, properties.FP_GridCostCoulmn);

    // The first row has KAMPANYA at 1 and takes the campaign colour. The second has 0 and falls
    // back to the alternating colour for its position.
    EXPECT_EQ(grid.cellStyle(0, "grdAramaViewStokAdi").background, properties.FP_GridKmpColor);
    EXPECT_EQ(grid.cellStyle(1, "grdAramaViewStokAdi").background, properties.FP_GridNextColor);
    // A result without the colour fields keeps the alternating colours.
    grid.setDataSet(makeDataSet({"stok_kodu"}, {{"A"}, {"B"}}));
    // The new data set has no KAMPANYA field, so row 0 returns to the first alternating colour
    // instead of keeping the campaign one.
    EXPECT_EQ(grid.cellStyle(0, "grdAramaViewstokkodu").background, properties.FP_GridFirstColor);
}
