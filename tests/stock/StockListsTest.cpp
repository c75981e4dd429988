// The ready stock lists: their procedures on the embedded server and their grids' actions.
#include "EmbeddedFixture.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridIncrementalSearch.h"
#include "platform/ui/ModalRunner.h"
#include "stock/ProductExtras.h"
#include "stock/StockListQueries.h"
#include "stock/StockLists.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList codes(const db::DataSet& rows) {
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i) out << rows.text(i, QStringLiteral("stok_kodu"));
    return out;
}

class ListShell : public core::Shell {
public:
    QWidget* mainWindow() override { return nullptr; }
    void MusteriYukle(const QString&) override {}
    void closeWithoutQuestion() override {}
    void showPreloader(bool) override {}
    int SepetSatirSayisi() override { return 0; }
    void SiparisEkle(const QString& kod, const QString& yer) override { asked << kod + "/" + yer; }
    void MuadilSiparis(const QString& kod, const QMap<QString, core::SearchColumn>& columns) override {
        asked << "muadil " + kod + " " + QString::number(columns.size());
    }
    QStringList asked;
};

}  // namespace

TEST(ArrivalsRange, AcceptsTenDaysAndAnEndBeforeTheStart) {
    const QDate first(2027, 3, 1);
    struct Case {
        QDate end;
        bool runs;
    } cases[] = {{QDate(2027, 3, 11), true}, {QDate(2027, 3, 12), false}, {QDate(2027, 2, 20), true}, {first, true}};
    for (const Case& c : cases)
        EXPECT_EQ(stock::bugunGirenAraligi(first, c.end), c.runs) << c.end.toString().toStdString();
}

TEST(StockListProcedures, DemoListsOnTheEmbeddedServer) {
    EmbeddedFixture server;
    const QDate today = QDate::currentDate();
    // Whole days: today's arrivals (one with equivalents), then the ones 10 and 11 days ago.
    const db::DataSet bugun = stock::bugunGirenler(server.connection(), "120.001", today, today);
    EXPECT_EQ(bugun.rowCount(), 3);
    bool muadil = false;
    for (int i = 0; i < bugun.rowCount(); ++i) muadil = muadil || bugun.value(i, "muadil").toInt() > 0;
    EXPECT_TRUE(muadil);
    EXPECT_EQ(stock::bugunGirenler(server.connection(), "120.001", today.addDays(-10), today).rowCount(), 4);
    EXPECT_EQ(stock::bugunGirenler(server.connection(), "120.001", today.addDays(-11), today.addDays(-10)).rowCount(),
              2);
    EXPECT_EQ(stock::bugunGirenler(server.connection(), "120.001", today.addDays(-11), today.addDays(-11)).rowCount(),
              1);
    EXPECT_EQ(stock::bugunGirenler(server.connection(), "120.001", today, today.addDays(-1)).rowCount(), 0);

    const db::DataSet satan = stock::cokSatanlar(server.connection(), "120.001");
    ASSERT_GE(satan.rowCount(), 8);
    EXPECT_TRUE(satan.hasColumn("URETICI_KODU"));
    EXPECT_TRUE(stock::cokSatanlar(server.connection(), "YOK").isEmpty());

    // 15 days unmoved counts for 10 days, not for 30; 40 days for both.
    const QStringList on = codes(stock::hareketsizStoklar(server.connection(), "120.001", 10));
    const QStringList otuz = codes(stock::hareketsizStoklar(server.connection(), "120.001", 30));
    EXPECT_GT(on.size(), otuz.size());
    for (const QString& k : otuz) EXPECT_TRUE(on.contains(k)) << k.toStdString();

    const db::DataSet fiyat10 = stock::fiyatiDegisenler(server.connection(), "120.001", 10);
    ASSERT_EQ(fiyat10.rowCount(), 1);
    EXPECT_LT(fiyat10.real(0, "FIAT1"), fiyat10.real(0, "LISTE_FIAT"));
    EXPECT_EQ(stock::fiyatiDegisenler(server.connection(), "120.001", 30).rowCount(), 2);

    const db::DataSet kritik = stock::kritikStoklar(server.connection());
    ASSERT_GT(kritik.rowCount(), 0);
    for (int i = 0; i < kritik.rowCount(); ++i) EXPECT_LE(kritik.real(i, "STOK_BAKIYE"), kritik.real(i, "asgari_stok"));
}

TEST(StockListProcedures, PicturesOemNumbersAndCataloguesOfTheDemo) {
    EmbeddedFixture server;
    const QStringList first =
        codes(server.query("SELECT STOK_KODU AS stok_kodu FROM TB_STOKSABIT ORDER BY rowid LIMIT 4"));
    const db::DataSet uc = stock::stokResimleri(server.connection(), first[0]);
    ASSERT_EQ(uc.rowCount(), 3);
    EXPECT_EQ(uc.text(0, "UZANTI"), "JPG");
    EXPECT_TRUE(stock::decodePicture("GIF", uc.value(2, "BILGI").toByteArray()).animated);
    EXPECT_EQ(stock::stokResimleri(server.connection(), first[1]).text(0, "UZANTI"), "PEG");
    EXPECT_THROW(stock::decodePicture(
                     "JPG", stock::stokResimleri(server.connection(), first[2]).value(0, "BILGI").toByteArray()),
                 std::runtime_error);
    EXPECT_GE(stock::oemNumaralari(server.connection(), first[0]).rowCount(), 2);
    EXPECT_EQ(stock::oemNumaralari(server.connection(), first[3]).rowCount(), 0);
    const db::DataSet kataloglar = stock::katalogListesi(server.connection());
    ASSERT_EQ(kataloglar.rowCount(), 3);
    EXPECT_EQ(stock::katalogAdresi(kataloglar.text(0, "katalogadres")), QUrl("http://127.0.0.1:8765/katalog"));
    EXPECT_TRUE(stock::katalogAdresi(kataloglar.text(1, "katalogadres")).isValid());
    EXPECT_FALSE(stock::katalogAdresi(kataloglar.text(2, "katalogadres")).isValid());
}

class StockListTest : public ::testing::Test {
protected:
    StockListTest() : data(properties, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.CariKodu = "120.001";
        context = {&properties, &user, &data, &shell};
        server->on("EXEC ap_BUGUNGIREN",
                   makeDataSet({"IMG", "stok_kodu", "stok_adi", "uretici_kodu", "STHAR_GCMIK", "muadil", "muadil_kod",
                                "stok_durum", "marka", "arac_marka", "LISTE_FIAT"},
                               {{"0", "A1", "Bir", "U1", 5, 2, "77", "1VAR", "M", "FIAT", 10.5},
                                {"1", "B2", "İki", "U2", 3, 0, "0", "5YOK", "M", "FIAT", 20.0}}));
    }
    int column(stock::StockList& list, const char* id) { return list.grid()->model()->columnOf(id); }
    ScopedPrompter messages;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    ListShell shell;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
};

TEST_F(StockListTest, ArrivalsSendTheDaysMidnightsAndRefuseMoreThanTenDays) {
    stock::StockList list(context, stock::StockList::Kind::BugunGiren);
    list.setDates(QDate(2027, 3, 1), QDate(2027, 3, 12));
    list.getir();
    EXPECT_EQ(messages.prompter.log, QStringList({"1:En Fazla 10 Gün aralık sorgulayabilirsiniz..."}));
    EXPECT_TRUE(server->calls().isEmpty());
    list.setDates(QDate(2027, 3, 1), QDate(2027, 3, 11));
    list.getir();
    ASSERT_EQ(server->calls().size(), 1);
    EXPECT_EQ(server->calls()[0].sql, "EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON");
    EXPECT_EQ(server->calls()[0].params.value("CARIKOD"), QVariant("120.001"));
    EXPECT_EQ(server->calls()[0].params.value("ILK"), QVariant(QDateTime(QDate(2027, 3, 1), QTime(0, 0))));
    EXPECT_EQ(server->calls()[0].params.value("SON"), QVariant(QDateTime(QDate(2027, 3, 11), QTime(0, 0))));
    EXPECT_EQ(list.grid()->rowCount(), 2);
}

TEST_F(StockListTest, RowActionsPictureEquivalentsAndBasket) {
    stock::StockList list(context, stock::StockList::Kind::BugunGiren);
    list.getir();
    QStringList opened;
    core::setModalRunner([&opened](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    });
    server->on("FROM TBLEVRAK", makeDataSet({"UZANTI", "BILGI"}, {}));
    list.dblClick(0, "grdBugunViewIMG");  // no picture: nothing
    EXPECT_TRUE(opened.isEmpty());
    list.dblClick(1, "grdBugunViewIMG");
    EXPECT_EQ(opened, QStringList({"frmResim"}));
    list.dblClick(1, "grdBugunViewmuadil");  // no equivalents: nothing
    list.dblClick(0, "grdBugunViewmuadil");
    list.dblClick(0, "grdBugunViewstok_kodu");
    list.grid()->setCurrentRow(1);
    QTest::keyClick(list.grid()->view(), Qt::Key_Return);
    EXPECT_EQ(shell.asked, QStringList({"muadil 77 7", "A1/liste", "B2/liste"}));
    core::setModalRunner({});

    // An empty list hands an empty code: the entry dialog has the notice for it.
    server->on("EXEC ap_BUGUNGIREN", makeDataSet({"stok_kodu"}, {}));
    list.getir();
    shell.asked.clear();
    QTest::keyClick(list.grid()->view(), Qt::Key_Return);
    EXPECT_EQ(shell.asked, QStringList({"/liste"}));
}

TEST_F(StockListTest, VehicleColumnFollowsTheSettingAndTheQuantityIsForRepresentatives) {
    using Kind = stock::StockList::Kind;
    struct Case {
        Kind kind;
        const char* arac;
    } cases[] = {{Kind::BugunGiren, "grdBugunViewarac_marka"},
                 {Kind::CokSatan, "grdEnCokSatanViewarac_marka"},
                 {Kind::Hareketsiz, "grdHareketsizStokViewarac_marka"},
                 {Kind::FiyatiDegisen, "grdFiyatDegisenViewarac_marka"}};
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            properties.FAracMarka = on;
            stock::StockList list(context, c.kind);
            ASSERT_NE(list.grid()->column(c.arac), nullptr) << c.arac;
            EXPECT_EQ(list.grid()->column(c.arac)->visible, on) << c.arac;
        }
    }
    stock::StockList dealer(context, Kind::BugunGiren);
    EXPECT_FALSE(dealer.grid()->column("grdBugunViewSTHAR_GCMIK")->visible);
    user.Plasiyermi = "E";
    dealer.applyVisibility();
    EXPECT_TRUE(dealer.grid()->column("grdBugunViewSTHAR_GCMIK")->visible);
}

TEST_F(StockListTest, ListsSendTheirStatementsAndOnlyThePriceListHasNoMenu) {
    using Kind = stock::StockList::Kind;
    server->on("EXEC ap_", makeDataSet({"stok_kodu"}, {{"A1"}}));
    stock::StockList satan(context, Kind::CokSatan);
    stock::StockList hareketsiz(context, Kind::Hareketsiz);
    stock::StockList fiyat(context, Kind::FiyatiDegisen);
    stock::StockList kritik(context, Kind::KritikStok);
    EXPECT_EQ(hareketsiz.findChild<QSpinBox*>("numGun")->value(), 30);
    EXPECT_EQ(fiyat.findChild<QSpinBox*>("spnGUN")->value(), 10);
    hareketsiz.findChild<QSpinBox*>("numGun")->setValue(45);
    for (stock::StockList* l : {&satan, &hareketsiz, &fiyat}) l->findChild<QPushButton*>("btnGetir")->click();
    kritik.findChild<QPushButton*>("btnYenile")->click();
    ASSERT_EQ(server->calls().size(), 4);
    EXPECT_EQ(server->statements(), QStringList({"EXEC ap_CokSatan :CARIKOD", "EXEC ap_HareketsizStok :CARIKOD,:DAY",
                                                 "EXEC ap_FiyatiDegisen :CARIKOD,:DAY", "EXEC ap_KritikStok"}));
    EXPECT_EQ(server->calls()[1].params.value("DAY"), QVariant(45));
    EXPECT_EQ(server->calls()[2].params.value("DAY"), QVariant(10));
    EXPECT_NE(satan.menu(), nullptr);
    EXPECT_NE(kritik.menu(), nullptr);
    EXPECT_EQ(fiyat.menu(), nullptr);
    EXPECT_EQ(fiyat.grid()->view()->contextMenuPolicy(), Qt::NoContextMenu);
    // The critical-stock report has no row actions.
    kritik.dblClick(0, "cxGridDBTableView10stok_kodu");
    EXPECT_TRUE(shell.asked.isEmpty());
    EXPECT_EQ(satan.search(), nullptr);
}

// Typing in the critical-stock report finds the row in the current column, Turkish letters
// as Turkish.
TEST_F(StockListTest, TheCriticalStockReportIsSearchedByTyping) {
    server->on("EXEC ap_KritikStok", makeDataSet({"stok_kodu", "stok_adi"}, {{"A1", "FREN BALATASI"},
                                                                             {"B2", "ISI SENSÖRÜ"},
                                                                             {"C3", "İTİCİ YAY"}}));
    stock::StockList kritik(context, stock::StockList::Kind::KritikStok);
    kritik.findChild<QPushButton*>("btnYenile")->click();
    ui::DataGrid* grid = kritik.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    grid->view()->setCurrentIndex(grid->model()->index(0, grid->model()->columnOf("cxGridDBTableView10stok_adi")));
    QTest::keyClicks(grid->view(), "iti");
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(kritik.search()->text(), "iti");
    QTest::keyClick(grid->view(), Qt::Key_Escape);
    for (const QString& letter : {QString("ı"), QString("s"), QString("ı")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(grid->view(), &press);
    }
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(kritik.search()->text(), "ısı");
}
