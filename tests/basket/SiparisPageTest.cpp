// The "Sipariş" page and its dialogs on the embedded demo server: the arrival check and its
// timer, the arrival and follow-up dialogs, the orders with their lines and re-ordering, and
// a balance moved into the basket.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "StubShell.h"
#include "basket/SiparisPage.h"
#include "basket/TakipListesiKontrol.h"
#include "basket/TfrmTakipListesi.h"
#include "basket/TfrmTakipListesiEkle.h"
#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/embedded/EmbeddedFaults.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PageShell : public StubShell {
public:
    void SiparisEkle(const QString& stokKodu, const QString& yer) override { calls << stokKodu + " " + yer; }
    void showPage(const QString& name) override { calls << "page " + name; }
    void SiparisBakiyeIslem(const db::DataSet& rows) override {
        calls << QString("islem %1").arg(rows.rowCount());
    }
    void MuadilSiparis(const QString& kod, const QMap<QString, core::SearchColumn>& columns) override {
        calls << "muadil " + kod + " " + QString::number(columns.size());
    }
    QStringList calls;
};

// Builds the page on a bare widget and replaces what would wait for a user: dialogs go through the
// modal runner to answer, questions and notices through the prompter, and shell calls end up in
// shell.calls. The tests then compare these records with the tables of the demo server.
class SiparisPageTest : public ::testing::Test, protected DemoSession {
protected:
    SiparisPageTest() {
        user.CariKodu = user.KullaniciKodu = "120.001";
        user.TerninalNo = 2;
        context.shell = &shell;
        // The tab widget and its four tabs get their object names before SiparisPage is
        // constructed over them. The order of the tabs matters too, since a test uses index 0 as a
        // tab other than tabOrderBalances.
        tabs = new QTabWidget(&page);
        tabs->setObjectName("pgcSiparis");
        for (const char* name : {"tabUnapprovedOrders", "tabApprovedOrders", "tabFollowUpStocks", "tabOrderBalances"}) {
            auto* tab = new QWidget;
            tab->setObjectName(name);
            tabs->addTab(tab, name);
        }
        siparis = new basket::SiparisPage(page, context);
        // Stands in for the modal loop, so no test blocks on a dialog. The name is recorded first,
        // then answer plays the user. Without an answer the result stays at QDialog's initial
        // value, Rejected.
        core::setModalRunner([this](QDialog& dialog) {
            opened << dialog.objectName();
            if (answer) answer(dialog);
            return dialog.result();
        });
        core::setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        // Starts from an empty basket, so the tests can expect absolute line counts.
        server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.001'");
    }
    // The runner and the handler capture this and are installed outside the fixture, so they must
    // be taken out before it is destroyed. A fault still pending would otherwise hit a call of the
    // next test.
    ~SiparisPageTest() override {
        core::setModalRunner({});
        core::setErrorHandler({});
        db::EmbeddedFaults::clear();
    }
    int count(const QString& sql) { return int(server.query(sql).integer(0, 0)); }
    int basketLines() { return count("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001'"); }
    int followed() { return count("SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = '120.001'"); }

    // Questions are logged with a leading "?" and get prompter.answer as their reply; notices are
    // logged with a number and a colon in front of their text. The log grows until a test clears
    // it.
    ScopedPrompter messages;
    PageShell shell;
    QWidget page;
    QTabWidget* tabs = nullptr;
    basket::SiparisPage* siparis = nullptr;
    QStringList opened;
    QStringList errors;
    // Has to be set before the call that opens a dialog. It may capture locals of the test by
    // reference, as long as no dialog opens after they are gone.
    std::function<void(QDialog&)> answer;
};

TEST_F(SiparisPageTest, ArrivalCheckOffersWhatArrivedAndRunsAgainEveryHour) {
    QTimer* timer = siparis->tmrTakipListesi();
    EXPECT_EQ(timer->objectName(), "tmrTakipListesi");
    // In milliseconds: 3600000 / 1000 / 60 = 60 minutes.
    EXPECT_EQ(timer->interval(), 3600000);
    siparis->takipZamanlayiciBaslat();
    // A value no grid can report, so a dialog that never opened is told apart from one that opened
    // empty.
    int offered = -1;
    bool stoppedMeanwhile = false;
    answer = [&](QDialog& d) {
        // The timer has to be sampled while the dialog is open, because it runs again once the
        // check returns. Stopping it meanwhile keeps a second check from starting behind an open
        // dialog.
        stoppedMeanwhile = !timer->isActive();
        // The cast is unchecked. It holds because this check opens just the one dialog, which the
        // comparison of opened confirms by name.
        offered = static_cast<basket::TfrmTakipListesi&>(d).grid()->rowCount();
        d.reject();
    };
    siparis->TakipListesiDenetle();
    EXPECT_EQ(opened, QStringList{"frmTakipListesi"});
    EXPECT_TRUE(stoppedMeanwhile);
    // The demo dealer follows two stocks in stock and one critical; two others are on their way.
    EXPECT_EQ(offered, 3);
    EXPECT_TRUE(timer->isActive());

    // Nothing arrived: no dialog, the timer goes on.
    server.execute("DELETE FROM tb_stoktakiplistesi");
    opened.clear();
    siparis->TakipListesiDenetle();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(timer->isActive());
}

TEST_F(SiparisPageTest, AFailedArrivalCheckIsSilentAndStopsTheTimerUntilTheNextManualCheck) {
    QTimer* timer = siparis->tmrTakipListesi();
    siparis->takipZamanlayiciBaslat();
    data.dbSirket();  // the connection is open before the fault is set
    db::EmbeddedFaults::failNextCall(server.databasePath(), db::DbError("bağlantı koptu"));
    timer->setInterval(1);
    // The timer fires once and stops itself; a loaded machine may take a while to get there.
    for (int i = 0; i < 500 && timer->isActive(); ++i) QTest::qWait(10);
    EXPECT_FALSE(timer->isActive());
    timer->setInterval(3600000);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    EXPECT_TRUE(errors.isEmpty());

    answer = [](QDialog& d) { d.reject(); };
    siparis->TakipListesiDenetle();  // "Takip Listesi Denetle"
    EXPECT_EQ(opened, QStringList{"frmTakipListesi"});
    EXPECT_TRUE(timer->isActive());
}

TEST_F(SiparisPageTest, ArrivalDialogWantsAMarkAndMovesOnlyTheMarkedRows) {
    basket::TfrmTakipListesi dialog(context);
    // The dialog is filled and clicked directly, without the modal runner, so result() is read
    // from it and not from a recorded answer.
    ASSERT_TRUE(dialog.yukle());
    ui::DataGrid* grid = dialog.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    auto* ekle = dialog.findChild<QPushButton*>("btnSepeteEkle");
    ekle->click();
    EXPECT_EQ(messages.prompter.log,
              QStringList{"1:Sepete ekleme istediğiniz satırları Onaylamalısınız..."});
    // Rejected is also the value a QDialog starts with: the click without a mark did not accept
    // the dialog, and the user can still mark rows.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(basketLines(), 0);

    // The codes are read before the move, while the rows are certain to be in the grid.
    const QString first = grid->value(0, "stok_kodu").toString();
    const QString third = grid->value(2, "stok_kodu").toString();
    dialog.onayDegistir(0);
    dialog.onayDegistir(2);
    dialog.onayDegistir(1);
    dialog.onayDegistir(1);  // marked and unmarked again
    // Marks are written to the table at once, not when the button is pressed. Rows 0 and 2 count 1
    // each and row 1, toggled twice, is back at 0, so the sum is 2.
    EXPECT_EQ(count("SELECT SUM(onay) FROM tb_stoktakiplistesi WHERE CARI_KODU = '120.001'"), 2);
    messages.prompter.log.clear();
    ekle->click();
    EXPECT_EQ(messages.prompter.log, QStringList{"0:Takip listesindeki ürünler sepete eklendi..."});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const db::DataSet lines =
        server.query("SELECT stok_kodu, miktar, sp_not FROM tb_sepet WHERE cari_kodu = '120.001' ORDER BY inckeyno");
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.text(0, "stok_kodu"), first);
    EXPECT_EQ(lines.text(1, "stok_kodu"), third);
    EXPECT_EQ(followed(), 3);  // five followed, two moved
}

TEST_F(SiparisPageTest, FollowUpDialogAddsOnceAndNotForNothing) {
    // Takes a stock that no dealer follows, so the first add with a quantity cannot meet an
    // existing entry.
    const QString stok = server.query("SELECT STOK_KODU FROM vw_liste WHERE STOK_KODU NOT IN "
                                      "(SELECT STOK_KODU FROM tb_stoktakiplistesi) ORDER BY STOK_KODU LIMIT 1")
                             .text(0, 0);
    // Each call uses a new dialog, as a user opening it again would. The quantity must be set
    // before the click that reads it.
    const auto add = [&](double miktar) {
        basket::TfrmTakipListesiEkle dialog(context, stok, "AD");
        dialog.findChild<ui::NumberBox*>("numMiktar")->setValue(miktar);
        dialog.findChild<QPushButton*>("btnTakibeEkle")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);  // the dialog closes in every case
    };
    const int before = followed();
    // A quantity of zero closes the dialog without a row and without a message.
    add(0);
    EXPECT_EQ(followed(), before);
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    add(3);
    EXPECT_EQ(followed(), before + 1);
    add(5);
    EXPECT_EQ(messages.prompter.log, QStringList{"1:Daha önce Takip listesine eklemişsiniz."});
    // The second attempt leaves the first quantity alone: it stays 3, neither replaced by 5 nor
    // added up to 8.
    EXPECT_EQ(count("SELECT MIKTAR FROM tb_stoktakiplistesi WHERE CARI_KODU = '120.001' AND STOK_KODU = '" + stok +
                    "'"),
              3);
}

TEST_F(SiparisPageTest, OrderListsShowTheFocusedOrdersLinesAndPutThemIntoTheBasketOnYes) {
    // A second transferred order, so that the lines must follow the focus.
    server.execute("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, genel_toplam) "
                   "VALUES (9100, '120.001', 'E', 10)");
    server.execute("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, netfiyat) "
                   "SELECT 9100, '120.001', STOK_KODU, 1, 10 FROM vw_liste ORDER BY STOK_KODU LIMIT 3");
    siparis->siparisleriYukle(true);
    ui::DataGrid* orders = siparis->siparisGrid(true);
    ui::DataGrid* lines = siparis->detayGrid(true);
    // One transferred order comes with the demo data and one was inserted above. The loop needs
    // both to show that the lines change with the focus.
    ASSERT_EQ(orders->rowCount(), 2);
    for (int r = 0; r < orders->rowCount(); ++r) {
        orders->setCurrentRow(r);
        const qint64 no = orders->value(r, "siparis_no").toLongLong();
        // The count alone could match by chance if two orders had equally many lines, so the order
        // number of each line is compared as well.
        EXPECT_EQ(lines->rowCount(), count(QString("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)));
        for (int l = 0; l < lines->rowCount(); ++l) EXPECT_EQ(lines->value(l, "siparis_no").toLongLong(), no);
    }

    orders->setCurrentRow(0);  // newest first: 9100
    messages.prompter.answer = false;
    // Answering no must leave the basket untouched, with the question as the single log entry.
    siparis->siparisiSepeteEkle(true);
    EXPECT_EQ(messages.prompter.log, QStringList{"?Siparişin içeriğini sepete tekrar eklensin mi?"});
    EXPECT_EQ(basketLines(), 0);
    messages.prompter.answer = true;
    messages.prompter.log.clear();
    siparis->siparisiSepeteEkle(true);
    EXPECT_EQ(messages.prompter.log, QStringList({"?Siparişin içeriğini sepete tekrar eklensin mi?",
                                                  "0:Siparişin tüm kalemleri sepete eklendi"}));
    EXPECT_EQ(basketLines(), 3);
    // The new lines carry the session's identity and not that of the order: user code 120.001,
    // terminal 2 and 'H' for a user who is no representative.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001' AND kayit_id = '120.001' AND "
                    "terminal_no = 2 AND plasiyermi = 'H'"),
              3);
}

// The success notice only when every line arrived; passive stocks are left out by the
// server, and the notice says how many lines did arrive.
TEST_F(SiparisPageTest, ReorderingTellsHowManyOfTheOrdersLinesReachedTheBasket) {
    server.execute("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, genel_toplam) "
                   "VALUES (9100, '120.001', 'E', 10)");
    server.execute("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, netfiyat) "
                   "SELECT 9100, '120.001', STOK_KODU, 1, 10 FROM vw_liste ORDER BY STOK_KODU LIMIT 3");
    const QStringList stocks = [this] {
        QStringList out;
        const db::DataSet r =
            server.query("SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no = 9100 ORDER BY stok_kodu");
        for (int i = 0; i < r.rowCount(); ++i) out << r.text(i, 0);
        return out;
    }();
    ASSERT_EQ(stocks.size(), 3);
    const struct {
        int passive;
        QString notice;
    } cases[] = {
        {0, "0:Siparişin tüm kalemleri sepete eklendi"},
        {1, "1:Siparişin 3 kaleminden 2 kalem sepete eklendi; pasif ürünler ve miktarı olmayan kalemler eklenmez."},
        {3, "1:Siparişin hiçbir kalemi sepete eklenmedi; pasif ürünler ve miktarı olmayan kalemler eklenmez."},
    };
    messages.prompter.answer = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passive);
        server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.001'");
        server.execute("UPDATE TB_STOKSABIT SET AKTIF = 1 WHERE STOK_KODU IN (SELECT stok_kodu FROM tb_siparisdetay "
                       "WHERE siparis_no = 9100)");
        for (int i = 0; i < c.passive; ++i)
            server.execute("UPDATE TB_STOKSABIT SET AKTIF = 0 WHERE STOK_KODU = :s", {{"s", stocks[i]}});
        siparis->siparisleriYukle(true);
        siparis->siparisGrid(true)->setCurrentRow(0);  // newest first: 9100
        ASSERT_EQ(siparis->detayGrid(true)->rowCount(), 3);
        messages.prompter.log.clear();
        siparis->siparisiSepeteEkle(true);
        EXPECT_EQ(messages.prompter.log.last(), c.notice);
        EXPECT_EQ(basketLines(), 3 - c.passive);
    }
}

TEST_F(SiparisPageTest, ABalanceMovedIntoTheBasketLeavesTheList) {
    siparis->bakiyeleriYukle();
    ui::DataGrid* grid = siparis->grdSiparisBakiye();
    // An assertion and not an expectation, because the code below reads row 0.
    ASSERT_GT(grid->rowCount(), 0);
    const int rows = grid->rowCount();
    grid->setCurrentRow(0);
    // Code and remainder are kept before the move, since the row is gone from the grid when the
    // message is compared.
    const QString stok = grid->value(0, "stok_kodu").toString();
    const double kalan = grid->value(0, "KALANMIK").toDouble();
    ASSERT_GT(kalan, 0);
    // The remainder is STHAR_GCMIK less TESLIMMIK; with 10 and 4, for example, it would be 6.
    EXPECT_DOUBLE_EQ(kalan, grid->value(0, "STHAR_GCMIK").toDouble() - grid->value(0, "TESLIMMIK").toDouble());

    messages.prompter.answer = true;
    siparis->bakiyeyiSepeteEkle();
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Sipariş bakiyesi sepete eklenecek onaylıyormusunuz",
                           "0:Sipariş Bakiyesi " + stok + " Kodlu stok " + QString::number(kalan) +
                               " adet olarak eklendi"}));
    EXPECT_EQ(grid->rowCount(), rows - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001' AND sp_not = 'Sipariş Bakiyeden'"), 1);
    // The move writes two records, the basket line and an open cancellation of the balance.
    // Exactly one of each is expected for this dealer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE cari_kod = '120.001' AND islem = 'IPTAL' "
                    "AND durum = 'A'"),
              1);

    // "Sipariş İşlemleri" hands the listed balances to the decision dialog.
    siparis->btnSiparisIslemleriClick();
    // The list holds this one entry, so moving the balance made none of the recorded shell calls.
    // The number is the shortened list's, without the moved row.
    EXPECT_EQ(shell.calls, QStringList{QString("islem %1").arg(rows - 1)});
}

TEST_F(SiparisPageTest, StartUpOpensThePageOnTheBalancesOnlyWhenThereAreAny) {
    siparis->baslangicBakiyeleri();
    EXPECT_EQ(shell.calls, QStringList{"page tabSiparis"});
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tabOrderBalances");

    shell.calls.clear();
    // Going back to the first tab makes an unwanted switch visible, since the call above left the
    // balances tab current.
    tabs->setCurrentIndex(0);
    // The user is changed after the page was built, so the page has to read the dealer code at the
    // time of the call.
    user.CariKodu = user.KullaniciKodu = "120.009";  // no open order
    siparis->baslangicBakiyeleri();
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(SiparisPageTest, FollowUpListOpensTheEntryAndDeletesAfterTheQuestion) {
    siparis->takipListesiYukle();
    ui::DataGrid* grid = siparis->grdTakipListesi();
    ASSERT_EQ(grid->rowCount(), 5);
    siparis->takipSatiriAc(1);
    // Opening a row passes its stock code to SiparisEkle with "liste" as the place, which the
    // shell records as "code liste".
    EXPECT_EQ(shell.calls, QStringList{grid->value(1, "STOK_KODU").toString() + " liste"});
    // Deleting works on the focused row, so the focus is set explicitly.
    grid->setCurrentRow(1);
    messages.prompter.answer = false;
    siparis->takipSatiriSil();
    EXPECT_EQ(grid->rowCount(), 5);
    messages.prompter.answer = true;
    siparis->takipSatiriSil();
    EXPECT_EQ(messages.prompter.log.last(), "?Satır silinecek eminmisiniz...");
    EXPECT_EQ(grid->rowCount(), 4);
    // The grid and the table must agree: 5 - 1 = 4 in both.
    EXPECT_EQ(followed(), 4);
}

TEST_F(SiparisPageTest, RepresentativesSeeEveryFollowUpOrOnlyTheirCustomersOnYenile) {
    QWidget tab;
    basket::TakipListesiKontrol kontrol(tab, context);
    EXPECT_EQ(kontrol.grid()->rowCount(), 0);  // nothing before "Yenile"
    tab.findChild<QPushButton*>("btnTakipYenile")->click();
    // While CariPlasiyerKodu has not been set by the test, the list covers the follow-ups of all
    // dealers.
    const int all = count("SELECT COUNT(*) FROM tb_stoktakiplistesi");
    EXPECT_EQ(kontrol.grid()->rowCount(), all);
    // Dealer 120.002 is given to another representative, so that the filter for P01 has rows to
    // leave out.
    server.execute("UPDATE TB_CARISABIT SET PLASIYER_KODU = 'P02' WHERE CARI_KOD = '120.002'");
    user.CariPlasiyerKodu = "P01";
    tab.findChild<QPushButton*>("btnTakipYenile")->click();
    EXPECT_EQ(kontrol.grid()->rowCount(), followed());
    for (int r = 0; r < kontrol.grid()->rowCount(); ++r)
        EXPECT_EQ(kontrol.grid()->value(r, "CARI_KOD").toString(), "120.001");
}

}  // namespace

TEST_F(SiparisPageTest, TheBalancesEquivalentsColumnOpensTheEquivalentOrderDialog) {
    siparis->bakiyeleriYukle();
    ui::DataGrid* grid = siparis->grdSiparisBakiye();
    ASSERT_GT(grid->rowCount(), 0);
    // One balance with equivalents, one without.
    server.execute("UPDATE TB_STOKSABIT SET MUADILID = 0");
    const QString stok = grid->value(0, "stok_kodu").toString();
    const QString other =
        server.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE STOK_KODU <> :s LIMIT 1", {{"s", stok}}).text(0, 0);
    server.execute("UPDATE TB_STOKSABIT SET MUADILID = 9001 WHERE STOK_KODU IN (:s, :o)", {{"s", stok}, {"o", other}});
    siparis->bakiyeleriYukle();
    const int muadil = grid->model()->columnOf("grdSiparisBakiyemuadil");
    ASSERT_GE(muadil, 0);
    for (int r = 0; r < grid->rowCount(); ++r) emit grid->view()->doubleClicked(grid->model()->index(r, muadil));
    emit grid->view()->doubleClicked(grid->model()->index(0, grid->model()->columnOf("grdSiparisBakiyestok_kodu")));
    int expected = 0;
    for (int r = 0; r < grid->rowCount(); ++r) expected += grid->value(r, "stok_kodu").toString() == stok;
    ASSERT_GT(expected, 0);
    EXPECT_EQ(shell.calls, QStringList(QList<QString>(expected, "muadil 9001 7")));
}
