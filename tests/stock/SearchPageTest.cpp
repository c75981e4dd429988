// The search panel and its result grid on a scripted server.
#include "AccessibleNamesCheck.h"
#include "RecordingPrompter.h"
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MarkerIcons.h"
#include "platform/ui/ModalRunner.h"
#include "stock/AramaKolonlari.h"
#include "stock/OemPage.h"
#include "stock/SearchPage.h"
#include "stock/TfrmTamamlayiciUrun.h"
#include "stock/TfrmTedarikci.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RecordingShell : public core::Shell {
public:
    QWidget* mainWindow() override { return nullptr; }
    void MusteriYukle(const QString&) override {}
    void closeWithoutQuestion() override {}
    void showPreloader(bool visible) override { preloader << visible; }
    int SepetSatirSayisi() override { return 0; }
    void SiparisEkle(const QString& stokKodu, const QString& gonderimYeri) override {
        handedOn << stokKodu + "/" + gonderimYeri;
    }
    void TakipListesineEkle(const QString& kod, const QString& adi) override { orders << "takip " + kod + " " + adi; }
    void StokSiparisBakiyeleri(const QString& kod) override { orders << "stok " + kod; }
    void CariSiparisBakiyeleri() override { orders << "cari"; }
    void MuadilSiparis(const QString& kod, const QMap<QString, core::SearchColumn>& columns) override {
        orders << "muadil " + kod + " " + QString::number(columns.size());
    }
    QStringList handedOn;
    QStringList orders;  // what the order-tracking items asked for
    QList<bool> preloader;
};

// Builds a result with codes STK0, STK1 and so on. Row 1 is the one with equivalents, 2 of them
// under the code M1, and the double-click test depends on that. With 0 rows the columns remain, as
// in a search that finds nothing.
db::DataSet stockRows(int rows) {
    QList<QList<QVariant>> data;
    for (int i = 0; i < rows; ++i)
        data.append({QString("STK%1").arg(i), QString("Parça %1").arg(i), i == 1 ? 2 : 0, QString("M%1").arg(i), 0});
    return makeDataSet({"stok_kodu", "stok_adi", "muadil", "muadil_kod", "tamamlayici"}, data);
}

// A flag row with every switch off but the stock code and, when asked, the name.
db::DataSet flagRow(bool name) {
    QStringList columns = {"kl_baslik", "kl_carpan", "kl_iskcarpan"};
    QList<QVariant> row = {"FİYAT", 1, 1};
    // The columns come from the page's own flag list, so a flag added there appears in this row
    // too, switched off.
    for (const stock::KolonFlag& f : stock::kolonFlaglari()) {
        columns << f.name;
        row << int(f.name == "kl_stok_kodu" || (name && f.name == "kl_stok_adi"));
    }
    return makeDataSet(columns, {row});
}

// Gives each test a customer who may search, a page with its criteria lists loaded and an empty
// call record. Tests replace a scripted reply by calling on() again with the same key.
class SearchPageTest : public ::testing::Test {
protected:
    SearchPageTest() : data(properties, user) {
        // The factory has to be in place before dbSirket() is called below, because that call
        // hands out the connection the factory makes.
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        // A borrowed pointer: the factory gives the connection away in a unique_ptr, so the
        // fixture must not delete it.
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.KullaniciKodu = "120.001";
        user.CariKodu = "120.001";
        user.TerninalNo = 2;
        user.Aramayapsin = true;
        // The context holds only the addresses of fixture members, so a change a test makes to
        // user or properties is seen by the page at its next action.
        context = {&properties, &user, &data, &shell};
        server->on("EXEC ap_Marka", makeDataSet({"MARKA"}, {{"ABC"}, {"XYZ"}}));
        server->on("EXEC ap_AracMarka", makeDataSet({"ARAC_MARKA"}, {{"FIAT"}, {"RENAULT"}}));
        server->on("EXEC ap_AnaKategori", makeDataSet({"KOD", "ACIKLAMA"}, {{"01", "Fren"}, {"02", "Filtre"}}));
        server->on("EXEC ap_AltKategori", makeDataSet({"ALT_KOD", "ACIKLAMA"}, {{"0105", "Balata"}}));
        server->on("EXEC ap_AracModel", makeDataSet({"ARAC_MODEL"}, {{"Doblo"}, {"Linea"}}));
        server->on("EXEC ap_Liste", stockRows(3));
        server->on("INSERT INTO TB_ARAMA", 1);
        page = std::make_unique<stock::SearchPage>(context, nullptr);
        // Reads the lists scripted above, so those replies must be registered before this line.
        page->loadCriteriaLists();
        // Drops the statements sent while loading, so call 0 in a test is the first one that test
        // causes.
        server->clearCalls();
    }

    template <typename T>
    T* control(const char* name) {
        T* w = page->findChild<T*>(name);
        // A missing control is reported by name, but the expectation does not end the test, and
        // the null pointer is still returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QStringList statements() const { return server->statements(); }
    const ScriptedConnection::Call& lastLog() const {
        // Searches from the newest call backwards, so after several searches the row of the last
        // one is found. The reference points into the recorded calls and should be read before
        // more are made.
        for (auto it = server->calls().crbegin(); it != server->calls().crend(); ++it)
            if (it->sql.startsWith("INSERT INTO TB_ARAMA")) return *it;
        // There is no row to refer to, so throwing ends the test with a readable reason.
        throw std::runtime_error("no log row");
    }

    ScopedLocalFiles files;
    ScopedPrompter messages;
    // Members are built in this order and destroyed in reverse. The data module is constructed
    // from properties and user, and the page, declared last, goes away while everything its
    // context points to still exists.
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    RecordingShell shell;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
    std::unique_ptr<stock::SearchPage> page;
};

}  // namespace

TEST_F(SearchPageTest, StartUpFillsTheListsWithAnEmptyFirstSupplierAndMake) {
    auto* marka = control<QComboBox>("cmbMarka");
    ASSERT_EQ(marka->count(), 3);
    EXPECT_EQ(marka->itemText(0), "");
    EXPECT_EQ(marka->itemText(2), "XYZ");
    EXPECT_EQ(control<QComboBox>("cmbAracMarka")->itemText(1), "FIAT");
    auto* ana = control<QComboBox>("cmbAna");
    ASSERT_EQ(ana->count(), 3);  // the blank design item, then the server's groups
    // The blank main group item carries a single space as its data, which vrtkontrol does not
    // count as a criterion.
    EXPECT_EQ(ana->itemData(0).toString(), " ");
    EXPECT_EQ(ana->itemData(2).toString(), "02");
    // Nothing is selected at the start, not even the blank item, so the page reports no criteria.
    EXPECT_EQ(ana->currentIndex(), -1);
    EXPECT_FALSE(page->vrtkontrol());
}

TEST_F(SearchPageTest, ACustomerWithoutTheRightIsRefusedAndNothingIsSent) {
    user.Aramayapsin = false;
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    EXPECT_EQ(messages.prompter.log, QStringList({"1:Arama yapma yetkiniz bulunmamaktadır"}));
    // The refusal comes before any statement, so not even a log row is written for the attempt.
    EXPECT_TRUE(statements().isEmpty());

    user.Plasiyermi = "E";  // a representative is never refused
    page->actBulExecute();
    // The count stays at the one message from the first attempt.
    EXPECT_EQ(messages.prompter.log.size(), 1);
    EXPECT_TRUE(statements().first().startsWith("EXEC ap_Liste"));
}

TEST_F(SearchPageTest, NoCriteriaAsksForOneAndSendsNothing) {
    page->actBulExecute();
    EXPECT_EQ(messages.prompter.log, QStringList({"1:En az bir kriter seçmelisiniz..."}));
    EXPECT_TRUE(statements().isEmpty());
    // The search button must be usable after this early exit too, or the user could not try again
    // with a criterion.
    EXPECT_TRUE(control<QPushButton>("btnBul")->isEnabled());
}

TEST_F(SearchPageTest, SearchShowsTheRowsLogsTheSummaryAndSavesTheHistory) {
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    // Sets the text of the editable box without picking an item, so the typed text has to be
    // enough for the search.
    control<QComboBox>("cmbMarka")->setEditText("ABC");
    control<QComboBox>("cmbAna")->setCurrentIndex(1);
    page->actBulExecute();

    // Three statements in order: the sub groups for the chosen main group, the list itself and the
    // log row.
    ASSERT_EQ(statements().size(), 3);
    EXPECT_EQ(statements()[0], "EXEC ap_AltKategori :KOD");  // the main group's change
    EXPECT_EQ(statements()[1],
              "EXEC ap_Liste :METIN, :MARKA, :CARIKOD, :ANAGRUP, :ALTGRUP1, :ALTGRUP2, :ARACMARKA, "
              ":ARACMODEL, :MUADIL, :TAMAMLAYICI, :STOKDURUM, :KMP, :YENI, :ISPLASIYER");
    const db::Params& p = server->calls()[1].params;
    EXPECT_EQ(p.value("METIN"), QVariant("FILTRE"));
    EXPECT_EQ(p.value("MARKA"), QVariant("ABC"));
    EXPECT_EQ(p.value("CARIKOD"), QVariant("120.001"));
    EXPECT_EQ(p.value("ANAGRUP"), QVariant("01%"));
    EXPECT_EQ(page->grid()->rowCount(), 3);
    EXPECT_TRUE(messages.prompter.log.isEmpty());

    const db::Params& log = lastLog().params;
    EXPECT_EQ(log.value("KULLID"), QVariant("120.001"));
    EXPECT_EQ(log.value("TERMINALNO"), QVariant(2));
    EXPECT_EQ(log.value("KISIT1"), QVariant("[Hızlı Arama]->{FILTRE} [Tedarikçi]->{ABC} [Ana Ürün Grubu]->{Fren} "));
    // The count logged is the number of rows in the result, 3 from the scripted reply.
    EXPECT_EQ(log.value("SONUC"), QVariant(3));
    EXPECT_TRUE(control<QPushButton>("btnBul")->isEnabled());
    // One entry only: during the search the page hides the preloader and never asks for it to be
    // shown.
    EXPECT_EQ(shell.preloader, QList<bool>({false}));

    // The first "<" restores the search just made.
    page->actTemizleExecute();
    EXPECT_EQ(page->grid()->rowCount(), 0);
    EXPECT_EQ(control<QLineEdit>("edtHizliArama")->text(), "");
    // Clearing the page leaves the history alone, which is why the search can still be brought
    // back.
    page->btnOncekiClick();
    EXPECT_EQ(control<QLineEdit>("edtHizliArama")->text(), "FILTRE");
    EXPECT_EQ(control<QComboBox>("cmbMarka")->currentText(), "ABC");
    EXPECT_EQ(control<QComboBox>("cmbAna")->currentIndex(), -1);  // groups are not kept
}

TEST_F(SearchPageTest, NothingFoundNamesTheCampaignSearch) {
    // Replaces the three rows of the fixture with an empty result.
    server->on("EXEC ap_Liste", stockRows(0));
    control<QCheckBox>("chkKmp")->setChecked(true);
    page->actBulExecute();
    EXPECT_EQ(messages.prompter.log, QStringList({"1: Kampanyalı  ürün bulunamadı.. "}));
    // A search without a result is logged as well, with the count 0.
    EXPECT_EQ(lastLog().params.value("SONUC"), QVariant(0));
    EXPECT_EQ(lastLog().params.value("KISIT1"), QVariant("[Kampanya]->{x} "));
}

TEST_F(SearchPageTest, NothingFoundOnAVehicleAloneShowsNoMessage) {
    server->on("EXEC ap_Liste", stockRows(0));
    control<QComboBox>("cmbAracMarka")->setCurrentIndex(1);
    page->actBulExecute();
    // The message names only supplier, campaign, new and quick text. With a vehicle make alone its
    // text is empty and no box appears, but the search is still logged.
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    EXPECT_EQ(lastLog().params.value("KISIT1"), QVariant("[Araç Marka]->{FIAT} "));
}

TEST_F(SearchPageTest, AFailedLogKeepsTheResultAndSkipsTheHistory) {
    server->on("INSERT INTO TB_ARAMA", db::DbError("log yazılamadı"));
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    // The rows are already in the grid when the insert fails, and the error is passed on to the
    // caller. The history is written after the log, so its slot stays empty, while the button is
    // enabled again despite the exception.
    EXPECT_THROW(page->actBulExecute(), db::DbError);
    EXPECT_EQ(page->grid()->rowCount(), 3);
    EXPECT_TRUE(control<QPushButton>("btnBul")->isEnabled());
    EXPECT_EQ(page->history().slot(20), stock::TArama());
}

TEST_F(SearchPageTest, DependentListsFollowTheMainGroupAndTheMake) {
    control<QComboBox>("cmbAna")->setCurrentIndex(2);
    ASSERT_EQ(server->calls().size(), 1);
    // The percent sign is added to the item's code 02, as in the search itself, so the sub groups
    // are asked for by prefix.
    EXPECT_EQ(server->calls()[0].params.value("KOD"), QVariant("02%"));
    EXPECT_EQ(control<QComboBox>("cmbAlt1")->count(), 1);
    // The list is filled but nothing in it is selected, so choosing a main group does not add a
    // sub group criterion by itself.
    EXPECT_EQ(control<QComboBox>("cmbAlt1")->currentIndex(), -1);

    control<QComboBox>("cmbAracMarka")->setCurrentIndex(2);
    EXPECT_EQ(server->calls().last().sql, "EXEC ap_AracModel :MARKA");
    EXPECT_EQ(server->calls().last().params.value("MARKA"), QVariant("RENAULT"));
    EXPECT_EQ(control<QComboBox>("cmbModel")->count(), 2);

    // The empty make empties the models without asking the server.
    const qsizetype before = server->calls().size();
    // Index 0 is the entry placed before the server's makes. Without this case the models of
    // RENAULT would stay on offer with no make chosen.
    control<QComboBox>("cmbAracMarka")->setCurrentIndex(0);
    EXPECT_EQ(server->calls().size(), before);
    EXPECT_EQ(control<QComboBox>("cmbModel")->count(), 0);

    page->actTemizleExecute();
    // Clearing also empties the list that depends on the main group, otherwise its items would
    // belong to a group that is no longer selected.
    EXPECT_EQ(control<QComboBox>("cmbAlt1")->count(), 0);
    EXPECT_FALSE(page->vrtkontrol());
}

// "Bul" is the panel's default button: Enter in any criterion searches, once; a button of
// the panel answers Enter itself.
TEST_F(SearchPageTest, EnterAnywhereInTheCriteriaSearchesOnce) {
    auto searches = [this] {
        int n = 0;
        for (const QString& sql : statements())
            if (sql.startsWith("EXEC ap_Liste")) ++n;
        return n;
    };
    for (const char* name : {"edtHizliArama", "cmbMarka", "cmbAracMarka", "cmbModel", "cmbAna", "cmbAlt1", "cmbDurum",
                             "chkKmp", "chkYeni", "btnBul"}) {
        SCOPED_TRACE(name);
        control<QLineEdit>("edtHizliArama")->setText("FILTRE");
        server->clearCalls();
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) QTest::keyClick(control<QWidget>(name), Qt::Key(key));
        EXPECT_EQ(searches(), 2);
    }
    server->clearCalls();
    QTest::keyClick(control<QPushButton>("btnTemizle"), Qt::Key_Return);
    EXPECT_EQ(searches(), 0);
    EXPECT_TRUE(control<QLineEdit>("edtHizliArama")->text().isEmpty());
}

TEST_F(SearchPageTest, RowsAreHandedToTheBasketWithTheirStockCode) {
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    QTableView* view = page->grid()->view();
    page->grid()->setCurrentRow(2);
    // Return hands over the current row, here 2, with "liste" as the second argument.
    QTest::keyClick(view, Qt::Key_Return);
    const QModelIndex name = page->grid()->model()->index(0, page->grid()->model()->columnOf("grdAramaViewStokAdi"));
    // The double click takes its row from the clicked index, 0, although row 2 was current, so the
    // two ways give STK2 and then STK0.
    emit view->doubleClicked(name);
    EXPECT_EQ(shell.handedOn, QStringList({"STK2/liste", "STK0/liste"}));
}

TEST_F(SearchPageTest, DoubleClickOnTheEquivalentsSearchesTheGroupWithoutKeepingIt) {
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    // Remembers the entry of the ordinary search, to show later that the search for equivalents
    // did not replace it.
    const stock::TArama kept = page->history().slot(20);
    QTableView* view = page->grid()->view();
    const int muadil = page->grid()->model()->columnOf("grdAramaViewmuadil");
    emit view->doubleClicked(page->grid()->model()->index(0, muadil));  // no equivalents
    // Still the list and the log row of the first search: row 0 has 0 equivalents, so its double
    // click sends nothing.
    EXPECT_EQ(statements().size(), 2);
    emit view->doubleClicked(page->grid()->model()->index(1, muadil));
    ASSERT_EQ(statements().size(), 4);
    EXPECT_EQ(server->calls()[2].params.value("MUADIL"), QVariant("M1"));
    EXPECT_EQ(server->calls()[2].params.value("METIN"), QVariant(""));  // criteria cleared first
    EXPECT_EQ(lastLog().params.value("KISIT1"), QVariant("[Muadil]->{M1} "));
    // The equivalence code serves this one search and is then taken out of its box, so the next
    // search is not narrowed by it.
    EXPECT_EQ(control<QLineEdit>("edtMuadil")->text(), "");
    EXPECT_EQ(page->history().slot(20), kept);
    // A double click in this column must not also put the row into the basket, as it does in the
    // name column.
    EXPECT_TRUE(shell.handedOn.isEmpty());
}

TEST_F(SearchPageTest, StockCodeCopyTakesTheFocusedCell) {
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    QTableView* view = page->grid()->view();
    // Puts the focus on the stock code cell of row 1, since the copy reads the focused cell.
    view->setCurrentIndex(page->grid()->model()->index(1, page->grid()->model()->columnOf("grdAramaViewstokkodu")));
    QAction* copy = page->findChild<QAction*>("itemCopyStockCode");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Stok Kodu Kopyala");
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "STK1");
}

TEST_F(SearchPageTest, FollowUpAndBalanceItemsAskOrderTrackingForTheFocusedStock) {
    QAction* takip = page->findChild<QAction*>("itemFollowList");
    QAction* stok = page->findChild<QAction*>("itemStockOrderBalances");
    QAction* cari = page->findChild<QAction*>("itemCustomerOrderBalances");
    ASSERT_TRUE(takip && stok && cari);
    // With no result there is no focused stock, so neither item may reach the shell with an empty
    // code.
    takip->trigger();  // an empty result offers nothing to follow
    stok->trigger();
    EXPECT_TRUE(shell.orders.isEmpty());
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    page->grid()->setCurrentRow(1);
    takip->trigger();
    stok->trigger();
    cari->trigger();
    // The first two carry the code of row 1, and the follow-up list its name as well. The customer
    // balances need no stock, so that call has no argument.
    EXPECT_EQ(shell.orders, QStringList({"takip STK1 Parça 1", "stok STK1", "cari"}));
}

TEST_F(SearchPageTest, PastedControlCharactersNeverReachTheSearch) {
    const QChar nul(0);
    control<QLineEdit>("edtHizliArama")->setText(nul);
    page->actBulExecute();
    EXPECT_EQ(messages.prompter.log, QStringList({"1:En az bir kriter seçmelisiniz..."}));
    EXPECT_TRUE(statements().isEmpty());

    control<QLineEdit>("edtHizliArama")->setText(QStringLiteral("FREN") + nul + QStringLiteral("\tDİSKİ\x01"));
    control<QComboBox>("cmbMarka")->setEditText(QStringLiteral("A") + nul + QStringLiteral("BC"));
    page->actBulExecute();
    ASSERT_FALSE(statements().isEmpty());
    const db::Params& p = server->calls()[0].params;
    EXPECT_EQ(p.value("METIN"), QVariant("FREN DİSKİ"));
    EXPECT_EQ(p.value("MARKA"), QVariant("ABC"));
    EXPECT_EQ(lastLog().params.value("KISIT1"), QVariant("[Hızlı Arama]->{FREN DİSKİ} [Tedarikçi]->{ABC} "));
}

TEST_F(SearchPageTest, QuickSearchIsUpperCaseInTurkish) {
    auto* edit = control<QLineEdit>("edtHizliArama");
    QTest::keyClicks(edit, "filtre");
    // In Turkish the capital of i is İ, with the dot. An upper-casing that ignores the language
    // would give FILTRE. The text is typed key by key because that is how the change happens for a
    // user.
    EXPECT_EQ(edit->text(), "FİLTRE");
}

TEST_F(SearchPageTest, ColumnSettingsSavedFromTheMenuApplyToTheGridAtOnce) {
    server->on("select kl_baslik", flagRow(false));
    server->on("select * from tb_carisabit", flagRow(false));
    server->on("UPDATE tb_carisabit", 1);
    // Reads the flag row and applies it to the columns: the stock code is on, the name is off.
    page->GetGridValues();
    EXPECT_TRUE(page->grid()->column("grdAramaViewstokkodu")->visible);
    EXPECT_FALSE(page->grid()->column("grdAramaViewStokAdi")->visible);

    // The runner stands in for the dialog's own event loop. It receives the finished dialog, acts
    // as the user would and returns the result, so trigger() below comes back without anyone at
    // the screen.
    core::setModalRunner([this](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmKolonAyar");
        d.findChild<QCheckBox*>("chkkl_stok_adi")->setChecked(true);
        // The server now holds what the dialog writes.
        server->on("select kl_baslik", flagRow(true));
        // The reply had to change before this click, because the page reads the flags again once
        // the dialog has saved.
        d.findChild<QPushButton*>("btnKaydet")->click();
        return d.result();
    });
    QAction* ayarlar = page->findChild<QAction*>("itemColumnSettings");
    ASSERT_NE(ayarlar, nullptr);
    ayarlar->trigger();
    // The runner is not part of the fixture and would outlive this test, while its function holds
    // a pointer to it. Setting an empty one removes it.
    core::setModalRunner({});
    EXPECT_TRUE(page->grid()->column("grdAramaViewStokAdi")->visible);
}

TEST_F(SearchPageTest, TheViewSwitchChangesProcedurePictureFieldAndCaptionAndSearches) {
    // Without criteria the switch is refused just like a search, and the page stays with its
    // current procedure.
    page->btnGorunumClick();
    EXPECT_EQ(messages.prompter.log, QStringList({"1:En az bir kriter seçmelisiniz..."}));
    EXPECT_EQ(page->procedureName(), "ap_Liste");

    // Both views' rows carry both picture fields: the bound one decides what the cell shows.
    QImage jpeg(400, 200, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    jpeg.save(&buffer, "JPG");
    const db::DataSet pictured = makeDataSet({"stok_kodu", "IMG", "STOK_IMG"}, {{"S1", 1, bytes}});
    server->on("EXEC ap_ListeNew", pictured);
    // The colon in the key keeps it from matching the statement for ap_ListeNew, whose name begins
    // the same way.
    server->on("EXEC ap_Liste :", pictured);
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    auto* gorunum = control<QPushButton>("btnGorunum");
    page->btnGorunumClick();
    EXPECT_EQ(page->procedureName(), "ap_ListeNew");
    // The refused switch above sent nothing, so the first statement already belongs to the
    // catalogue view.
    EXPECT_TRUE(statements().first().startsWith("EXEC ap_ListeNew :METIN,"));
    EXPECT_EQ(page->grid()->column("grdAramaViewResim")->field, "STOK_IMG");
    EXPECT_EQ(page->grid()->column("grdAramaViewResim")->width, 200);
    // The caption names the view the button leads to, not the one being shown, so it reads Liste
    // Görünüm in the catalogue.
    EXPECT_EQ(gorunum->text(), "Liste Görünüm");
    EXPECT_EQ(gorunum->property("Tag").toInt(), 1);
    // The picture is fitted into 196 by 146 with its proportions kept: 400 by 200 scaled by
    // 196/400 gives 196 by 98.
    EXPECT_EQ(page->grid()->cellIcon(0, "grdAramaViewResim", QSize(196, 146)).size(), QSize(196, 98));

    page->btnGorunumClick();
    EXPECT_EQ(page->procedureName(), "ap_Liste");
    // Calls 0 and 1 are the catalogue search and its log row, so the search after switching back
    // is call 2.
    EXPECT_TRUE(server->calls()[2].sql.startsWith("EXEC ap_Liste :METIN,"));
    EXPECT_EQ(page->grid()->column("grdAramaViewResim")->field, "IMG");
    EXPECT_EQ(gorunum->text(), "Katalog Görünüm");
    EXPECT_EQ(gorunum->property("Tag").toInt(), 0);
    EXPECT_EQ(page->grid()->cellIcon(0, "grdAramaViewResim", QSize(196, 146)).size(), QSize(16, 16));  // the camera
}

TEST_F(SearchPageTest, ThePickedSupplierIsSearchedAndCancelSearchesOnlyWithASupplierSet) {
    server->on("SELECT MARKA FROM VW_LISTE", makeDataSet({"MARKA"}, {{"ALTIRA"}, {"BORVEK"}, {"bordo"}, {"CENVARO"}}));
    QStringList located;
    core::setModalRunner([&located](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmTedarikci");
        EXPECT_EQ(d.windowTitle(), "Tedarikçi Listesi");
        auto* dialog = static_cast<stock::TfrmTedarikci*>(&d);
        QTest::keyRelease(&d, Qt::Key_B);
        located << dialog->current();
        QTest::keyRelease(&d, Qt::Key_C);
        located << dialog->current();
        auto* list = d.findChild<QListWidget*>("lstBrands");
        emit list->itemClicked(list->item(1));
        return d.result();
    });
    page->lblTedarikciClick();
    EXPECT_EQ(located, QStringList({"BORVEK", "CENVARO"}));
    EXPECT_EQ(statements()[0],
              "SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA");
    EXPECT_EQ(control<QComboBox>("cmbMarka")->currentText(), "BORVEK");
    ASSERT_EQ(statements().size(), 3);
    EXPECT_EQ(server->calls()[1].params.value("MARKA"), QVariant("BORVEK"));

    core::setModalRunner([](QDialog& d) {
        d.findChild<QPushButton*>("btnIptal")->click();
        return d.result();
    });
    // The caption is a button the keyboard reaches, found on the bus by its name (named as
    // the page registry names the page it builds).
    ui::giveAccessibleNames(page.get());
    auto* tedarikci = control<QWidget>("lblTedarikci");
    EXPECT_TRUE(tedarikci->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(tedarikci);
    EXPECT_EQ(a11y->role(), QAccessible::Button);
    EXPECT_EQ(a11y->text(QAccessible::Name), "Tedarikçi");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QComboBox>("cmbMarka"))->text(QAccessible::Name),
              "Tedarikçi");
    QTest::keyClick(tedarikci, Qt::Key_Space);  // the supplier stays set: the search runs
    EXPECT_EQ(statements().size(), 6);
    page->actTemizleExecute();
    page->lblTedarikciClick();  // nothing set: no search
    core::setModalRunner({});
    EXPECT_EQ(statements().size(), 7);
}

TEST_F(SearchPageTest, OpportunityProductsSendTheGroupCodeOnceAndTheHistoryKeepsIt) {
    // The edition decides where the code goes; for Dorvik the E arrives in the second sub group
    // parameter.
    properties.FCompanyBr = "Dorvik";
    page->btnFirsatClick();
    ASSERT_EQ(statements().size(), 2);
    EXPECT_EQ(server->calls()[0].params.value("ALTGRUP2"), QVariant("E"));
    EXPECT_EQ(lastLog().params.value("KISIT1"), QVariant("[Grup Kodu]->{E} "));
    auto* grup = control<QLineEdit>("edtGrupKodu");
    // The code is removed after its one search, so a later search does not stay limited to these
    // products by accident.
    EXPECT_EQ(grup->text(), "");
    page->actBulExecute();  // nothing left to search by
    EXPECT_EQ(messages.prompter.log, QStringList({"1:En az bir kriter seçmelisiniz..."}));
    page->btnOncekiClick();
    // The history entry still holds the code although its box was emptied, so stepping back brings
    // it back.
    EXPECT_EQ(grup->text(), "E");
}

TEST_F(SearchPageTest, ACustomerSwitchSearchesTheSameCriteriaForTheNewCustomerOrClears) {
    user.Plasiyermi = "E";
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    // Must change before cariDegisti() is called, since the repeated search sends the customer
    // code the user holds at that moment.
    user.CariKodu = "120.002";
    page->cariDegisti();
    // Two searches with one list and one log statement each; call 2 is therefore the repeated
    // list.
    ASSERT_EQ(statements().size(), 4);
    EXPECT_EQ(server->calls()[2].params.value("CARIKOD"), QVariant("120.002"));
    EXPECT_EQ(server->calls()[2].params.value("METIN"), QVariant("FILTRE"));

    page->actTemizleExecute();
    page->cariDegisti();
    // With no criteria left the switch only empties the grid. It sends nothing and does not show
    // the message a search by button would bring.
    EXPECT_EQ(statements().size(), 4);
    EXPECT_EQ(page->grid()->rowCount(), 0);
    EXPECT_TRUE(messages.prompter.log.isEmpty());
}

TEST_F(SearchPageTest, TheFlagsAlsoSwitchTheOtherScreensColumnsAndTabsAlreadyBuilt) {
    QWidget window;
    // Shares the window with the basket grid, the tabs and the panel, which is how its flags reach
    // them. The window also owns them all, so nothing is deleted by hand.
    auto* other = new stock::SearchPage(context, nullptr, &window);
    auto* basket = new ui::DataGrid(&window);
    basket->setColumns({{"grdv_Spt_birim", "Birim", "OLCU_BR1", {}, {}, {}, true, 0, -1},
                        {"Grdv_Spt_Bakiye", "Bakiye", "BAKIYE", {}, {}, {}, false, 0, -1}});
    auto* tabs = new QTabWidget(&window);
    auto* puan = new QWidget(tabs);
    puan->setObjectName("tabPuan");
    tabs->addTab(new QWidget(tabs), "Cari Hareket");
    tabs->addTab(puan, "Kazanılan Puanlar");
    auto* panel = new QWidget(&window);
    panel->setObjectName("pnlGenel1");

    // Switches the points feature off. The tab is known by its object name tabPuan, so the tab
    // beside it stays visible.
    properties.PuanUygulamasi = false;
    db::DataSet row = flagRow(false);  // kl_birim 0, kl_bakiye 0, every discount 0
    server->on("select kl_baslik", row);
    other->GetGridValues();
    EXPECT_FALSE(basket->column("grdv_Spt_birim")->visible);
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_TRUE(tabs->isTabVisible(0));
    // The window is never shown, so isVisible() would be false in either case. isHidden() tells
    // whether the panel itself was hidden.
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(SearchPageTest, SubGroupTwoListIsReplacedByItsLoaderAndKeptWhenNothingComesBack) {
    auto* alt2 = control<QComboBox>("cmbAlt2");
    server->on("EXEC ap_AltKategori2",
               makeDataSet({"ALT_KOD2", "ACIKLAMA"}, {{"ORJ", "ORİJİNAL"}, {"ESD", "EŞDEĞER"}}));
    page->loadAltKategori2();
    // A second load must replace the items: the count stays at 2 and does not grow to 4.
    page->loadAltKategori2();
    ASSERT_EQ(alt2->count(), 2);
    EXPECT_EQ(alt2->itemData(1).toString(), "ESD");
    EXPECT_EQ(alt2->currentIndex(), -1);
    server->on("EXEC ap_AltKategori2", makeDataSet({"ALT_KOD2", "ACIKLAMA"}, {}));
    page->loadAltKategori2();
    // An answer without rows leaves the earlier items in place, so the user keeps a list to choose
    // from.
    EXPECT_EQ(alt2->count(), 2);
    alt2->setCurrentIndex(0);
    control<QLineEdit>("edtHizliArama")->setText("X");
    page->actBulExecute();
    // Calls 0 to 2 are the three loads, so the search is call 3. It sends the code ORJ, while the
    // log names the shown text ORİJİNAL.
    EXPECT_EQ(server->calls()[3].params.value("ALTGRUP2"), QVariant("ORJ"));
    EXPECT_EQ(lastLog().params.value("KISIT1"), QVariant("[Hızlı Arama]->{X} [Alt Ürün Grubu 2]->{ORİJİNAL} "));
}

TEST_F(SearchPageTest, ExcelExportIsOfferedToSalesSupportAndWritesTheResult) {
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    QAction* excelItem = page->findChild<QAction*>("itemExportExcel");
    ASSERT_NE(excelItem, nullptr);
    QTableView* view = page->grid()->view();
    emit view->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(excelItem->isVisible());
    user.KullaniciTipi = 2;
    // The item's visibility is decided when the menu is asked for, so the request is repeated
    // after the user type has changed.
    emit view->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(excelItem->isVisible());
    // The request really opened the menu, so it is closed before the export starts a dialog.
    control<QMenu>("pmArama")->close();

    const QString file = files.filePath("liste.xlsx");
    core::setModalRunner([&file](QDialog& d) {
        auto* dialog = qobject_cast<QFileDialog*>(&d);
        // A fatal assertion cannot be used in a function that returns a value, so the check is
        // followed by an ordinary early return.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return int(QDialog::Rejected);
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    QAction* excel = page->findChild<QAction*>("itemExportExcel");
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(excel->text(), "Excel'e Aktar");
    excel->trigger();
    core::setModalRunner({});
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

TEST_F(SearchPageTest, F12ShowsTheProductInformationWhoseMemoIsReadForEveryRowWhileShown) {
    server->on("TBLSTOKBIL", makeDataSet({"BILGI"}, {{"Ürün bilgisi"}}));
    auto* panel = control<QGroupBox>("pnlProductInfo");
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    page->grid()->setCurrentRow(1);
    // The page is never shown on screen, so visibility is asked relative to the page and not to
    // the desktop.
    EXPECT_FALSE(panel->isVisibleTo(page.get()));
    EXPECT_FALSE(statements().join("\n").contains("TBLSTOKBIL"));  // hidden: never read

    server->clearCalls();
    auto* f12 = control<QAction>("ackIskonto");
    EXPECT_EQ(f12->shortcut(), QKeySequence(Qt::Key_F12));
    f12->trigger();
    EXPECT_TRUE(panel->isVisibleTo(page.get()));
    // Showing the panel reads the memo at once for the row that is already current, row 1, without
    // waiting for a row change.
    ASSERT_EQ(statements(), QStringList{"select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"});
    EXPECT_EQ(server->calls()[0].params.value("STOKKODU"), QVariant("STK1"));
    EXPECT_EQ(control<QPlainTextEdit>("mmBilgi")->toPlainText(), "Ürün bilgisi");

    page->grid()->setCurrentRow(2);
    EXPECT_EQ(server->calls().last().params.value("STOKKODU"), QVariant("STK2"));
    server->clearCalls();
    page->actBulExecute();  // once for the new result
    // Loading a new result must cause one read, for its first row STK0, even though the grid
    // passes through several changes while it is filled.
    ASSERT_EQ(statements().filter("TBLSTOKBIL").size(), 1);
    for (const auto& call : server->calls())
        if (call.sql.contains("TBLSTOKBIL")) {
            EXPECT_EQ(call.params.value("STOKKODU"), QVariant("STK0"));
        }

    server->on("EXEC ap_Liste", stockRows(0));
    server->clearCalls();
    page->actBulExecute();
    EXPECT_TRUE(statements().filter("TBLSTOKBIL").isEmpty());  // no rows, no memo

    // The same action hides the panel again when it is showing.
    page->ackIskontoExecute();
    EXPECT_FALSE(panel->isVisibleTo(page.get()));
}

TEST_F(SearchPageTest, CurrencyRatesAreReadOnlyWhereTheSettingsShowThem) {
    auto* rates = control<QGroupBox>("pnlCurrencyRates");
    page->loadCurrencyRates();
    EXPECT_FALSE(rates->isVisibleTo(page.get()));
    // While the rates are switched off, the page neither shows the box nor asks the server for
    // them.
    EXPECT_TRUE(statements().isEmpty());

    properties.DovizVisible = true;
    properties.EuroID = 2;
    properties.DolarID = 7;
    server->on("TB_DOVIZ", db::DataSet({"DOVIZ_DEGER"}));
    // This reply is good for one use and is served first, so the euro gets 35.214. The dollar then
    // falls to the result without rows and is shown as ,0000, the same text as a rate of zero.
    server->on("TB_DOVIZ", makeDataSet({"DOVIZ_DEGER"}, {{35.214}}), 1);
    page->loadCurrencyRates();
    EXPECT_TRUE(rates->isVisibleTo(page.get()));
    ASSERT_EQ(server->calls().size(), 2);
    EXPECT_EQ(server->calls()[0].params.value("DOVIZ_ID"), QVariant(2));
    EXPECT_EQ(server->calls()[1].params.value("DOVIZ_ID"), QVariant(7));
    EXPECT_EQ(control<QLineEdit>("edtEuroRate")->text(), "35,2140");
    EXPECT_EQ(control<QLineEdit>("edtDollarRate")->text(), ",0000");
}

TEST_F(SearchPageTest, TheStateCriteriaShowTheGridsStatusPicturesAndEveryControlHasAName) {
    auto* durum = control<QComboBox>("cmbDurum");
    // Pairs an item's place in the list with a status code. The places do not follow the digit in
    // the code: 3ARA is item 6 and 3MAL is item 7.
    const std::pair<int, const char*> same[] = {{1, "1VAR"}, {2, "2KRT"}, {5, "5YOK"}, {6, "3ARA"}, {7, "3MAL"}};
    for (const auto& [item, code] : same)
        EXPECT_EQ(durum->itemIcon(item).pixmap(16, 16).toImage(),
                  ui::markerIcon(core::stockStatusMarker(code)).toImage())
            << code;
    properties.IskKolon1 = "İSK1 %";
    properties.IskKolon2 = "İSK2 %";
    properties.IskKolon3 = "İSK3 %";
    properties.IskKolon4 = "İSK4 %";
    properties.IskKolon5 = "KMP %";
    properties.IskKolon6 = "İSK6 %";
    properties.IskKolon7 = "İSK7 %";
    page->applyCaptions();
    ui::giveAccessibleNames(page.get());
    // The check returns the controls that still lack a name, so a failure lists exactly which ones
    // to fix.
    EXPECT_EQ(unnamedControls(page.get()), QStringList{});
}

TEST_F(SearchPageTest, CallUsCellsHintWhatTheLegendSays) {
    server->on("EXEC ap_Liste", makeDataSet({"stok_kodu", "stok_durum"}, {{"ALT-1", "3ARA"}}));
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    EXPECT_EQ(page->grid()->cellHint(0, "grdAramaViewStokDurumu"), "Arayınız..");
    // The label changes after the search, and the next hint follows it without a new search. The
    // hint is therefore taken from the label when it is asked for and not stored with the row.
    control<QLabel>("lblStokDurumInfoArayiniz")->setText("2 Güne Tedarik");  // as an edition sets it
    EXPECT_EQ(page->grid()->cellHint(0, "grdAramaViewStokDurumu"), "2 Güne Tedarik");
}

namespace {

// What a screen reader reads for a picture cell of the result.
TEST_F(SearchPageTest, PictureCellsReadAsWhatTheirPictureMeans) {
    server->on("EXEC ap_Liste", makeDataSet({"stok_kodu", "IMG", "stok_durum", "STOKICON", "muadil", "KAMPANYA"},
                                            {{"ALT-1", 1, "1VAR", "13", "2", 1}, {"ALT-2", 0, "3ARA", "", "0", 0}}));
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    ui::DataGrid& grid = *page->grid();
    const auto read = [&](int row, const char* id) {
        return grid.model()
            ->data(grid.model()->index(row, grid.model()->columnOf(id)), Qt::AccessibleTextRole)
            .toString();
    };
    struct Case {
        int row;
        const char* column;
        QString text;
    };
    const Case cases[] = {
        {0, "grdAramaViewResim", "Resim"},
        {1, "grdAramaViewResim", ""},
        {0, "grdAramaViewStokDurumu", "Stok Var"},
        {1, "grdAramaViewStokDurumu", "Arayınız.."},
        {0, "grdAramaViewStokDurumu1", ""},  // no value, no picture
        {0, "grdAramaViewStokIcon", "Bu Sene almış ve sepette var"},
        {0, "grdAramaViewmuadil", "Muadili var"},
        {1, "grdAramaViewmuadil", ""},
        {0, "grdAramaViewKampanya", "Net Fiyat Kampanyası"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.row, c.column), c.text) << c.row << " " << c.column;
    EXPECT_EQ(
        grid.model()->headerData(grid.model()->columnOf("grdAramaViewResim"), Qt::Horizontal, Qt::AccessibleTextRole),
        QVariant("Resim"));  // the column without a caption

    // A representative's hint tells open orders; the picture still reads as its state.
    user.Plasiyermi = "E";
    server->on("SELECT MAX(STHAR_TARIH)", makeDataSet({"T", "M"}, {}));
    server->on("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT)", makeDataSet({"M"}, {}));
    EXPECT_EQ(read(0, "grdAramaViewStokDurumu"), "Stok Var");
}

}  // namespace

// A result larger than a window: the grid holds the first window, the log the exact count;
// the rows fetched while scrolling come after the current row, which stays, and read no
// stock information of their own.
TEST_F(SearchPageTest, ALargeResultIsFetchedAWindowAtATimeWhileTheCurrentRowStays) {
    const int total = 2 * ui::DataGridModel::kWindowRows + 17;
    server->on("EXEC ap_Liste", stockRows(total));
    server->on("TBLSTOKBIL", makeDataSet({"BILGI"}, {{"Ürün bilgisi"}}));
    control<QAction>("ackIskonto")->trigger();
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    auto* durum = control<QComboBox>("cmbDurum");
    durum->setCurrentIndex(durum->findData("S1"));
    page->actBulExecute();
    ui::DataGrid* grid = page->grid();
    EXPECT_EQ(grid->rowCount(), ui::DataGridModel::kWindowRows);
    EXPECT_EQ(lastLog().params.value("SONUC"), QVariant(total));
    EXPECT_EQ(grid->totalRowCount(), total);

    grid->setCurrentRow(5);
    server->clearCalls();
    int moves = 0;
    QObject::connect(grid, &ui::DataGrid::currentRowChanged, grid, [&moves] { ++moves; });
    ASSERT_TRUE(grid->model()->canFetchMore({}));
    grid->model()->fetchMore({});
    EXPECT_EQ(grid->rowCount(), 2 * ui::DataGridModel::kWindowRows);
    grid->view()->scrollToBottom();  // the view asks for the rest itself
    while (grid->model()->canFetchMore({})) grid->model()->fetchMore({});
    EXPECT_EQ(grid->rowCount(), total);
    EXPECT_EQ(grid->value(total - 1, "stok_kodu"), QVariant(QString("STK%1").arg(total - 1)));
    EXPECT_EQ(grid->currentRow(), 5);
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(statements().filter("TBLSTOKBIL").isEmpty());
    EXPECT_EQ(grid->totalRowCount(), total);

    // A walk to a row not fetched yet (the picture dialog's "İleri") and the export fetch
    // what they need; the export takes the whole result.
    page->actBulExecute();
    ASSERT_EQ(grid->rowCount(), ui::DataGridModel::kWindowRows);
    grid->setCurrentRow(ui::DataGridModel::kWindowRows + 3);
    EXPECT_EQ(grid->currentRow(), ui::DataGridModel::kWindowRows + 3);
    EXPECT_LT(grid->rowCount(), total);
    const QString file = files.filePath("liste.xlsx");
    core::setModalRunner([&file](QDialog& d) {
        auto* dialog = qobject_cast<QFileDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    page->findChild<QAction*>("itemExportExcel")->trigger();
    core::setModalRunner({});
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(grid->rowCount(), total);
}

namespace {

// Row 0 has a picture, equivalents and one complementary group; row 1 none of them, with a
// complements value of 2.
db::DataSet markedRows() {
    return makeDataSet({"stok_kodu", "stok_adi", "IMG", "muadil", "muadil_kod", "tamamlayici"},
                       {{"STK0", "Parça 0", "1", 2, "41", 1}, {"STK1", "Parça 1", "0", 0, "0", 2}});
}

}  // namespace

TEST_F(SearchPageTest, PictureEquivalentsAndComplementsFollowTheRowTheSettingAndTheRight) {
    server->on("EXEC ap_Liste", markedRows());
    server->on("vw_tamamlayici_grupstok", makeDataSet({"stok_kodu", "tamamlayici_id", "aciklama"}, {}));
    server->on("FROM TBLEVRAK", makeDataSet({"UZANTI", "BILGI"}, {}));
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    QStringList opened;
    core::setModalRunner([&opened](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    });
    QAction* resim = page->findChild<QAction*>("itemShowPicture");
    QAction* muadil = page->findChild<QAction*>("itemShowEquivalents");
    ASSERT_TRUE(resim && muadil);
    // On the grid itself, so their keys work while the menu is closed.
    EXPECT_TRUE(page->grid()->actions().contains(resim));
    EXPECT_TRUE(page->grid()->actions().contains(muadil));
    EXPECT_EQ(resim->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(muadil->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    QTableView* view = page->grid()->view();
    auto click = [&](int row, const char* column) {
        emit view->doubleClicked(page->grid()->model()->index(row, page->grid()->model()->columnOf(column)));
    };
    struct Step {
        int row;
        std::function<void(int)> act;
        QStringList dialogs;
    };
    const Step steps[] = {
        {0, [&](int) { resim->trigger(); }, {"frmResim"}},
        {1, [&](int) { resim->trigger(); }, {}},
        {0, [&](int r) { click(r, "grdAramaViewResim"); }, {"frmResim"}},
        {1, [&](int r) { click(r, "grdAramaViewResim"); }, {}},
        {0, [&](int r) { click(r, "grdAramaViewtamamlayici"); }, {"frmTamamlayiciUrun"}},
        {1, [&](int r) { click(r, "grdAramaViewtamamlayici"); }, {}},  // only the value 1 opens
    };
    for (const Step& step : steps) {
        opened.clear();
        page->grid()->setCurrentRow(step.row);
        step.act(step.row);
        EXPECT_EQ(opened, step.dialogs) << step.row;
    }
    EXPECT_TRUE(shell.handedOn.isEmpty());

    // The equivalents search for the current row; with the separate screen setting, the
    // equivalent-order dialog with the result grid's columns.
    server->clearCalls();
    page->grid()->setCurrentRow(1);
    muadil->trigger();
    EXPECT_TRUE(server->calls().isEmpty());
    page->grid()->setCurrentRow(0);
    muadil->trigger();
    ASSERT_FALSE(server->calls().isEmpty());
    EXPECT_EQ(server->calls()[0].params.value("MUADIL"), QVariant("41"));
    properties.MuadilUygulama = true;
    page->grid()->setCurrentRow(0);
    server->clearCalls();
    muadil->trigger();
    EXPECT_TRUE(server->calls().isEmpty());
    EXPECT_EQ(shell.orders.value(0).left(10), "muadil 41 ");
    EXPECT_NE(shell.orders.value(0), "muadil 41 0");

    // Without the rights nothing opens, and the columns and the item go; a representative
    // always has them.
    core::CariYetki rights;
    rights.RESIM_GOSTER = false;
    rights.MUADIL_GOSTER = false;
    data.setYetki(rights);
    server->on("kl_baslik", flagRow(true));
    page->GetGridValues();
    EXPECT_FALSE(page->grid()->column("grdAramaViewResim")->visible);
    EXPECT_FALSE(page->grid()->column("grdAramaViewmuadil")->visible);
    EXPECT_FALSE(muadil->isVisible());
    opened.clear();
    shell.orders.clear();
    page->grid()->setCurrentRow(0);
    resim->trigger();
    page->muadilleriGoster(0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(shell.orders.isEmpty());
    user.Plasiyermi = "E";
    page->resimGoster(0);
    EXPECT_EQ(opened, QStringList({"frmResim"}));
    core::setModalRunner({});
}

TEST_F(SearchPageTest, AComplementGroupSearchesItsMembersOnceAndClosesTheDialog) {
    server->on("EXEC ap_Liste", markedRows());
    server->on("vw_tamamlayici_grupstok",
               makeDataSet({"stok_kodu", "tamamlayici_id", "aciklama"}, {{"STK0", 5, "Set"}}));
    server->on("tamamlayici_id=:id", makeDataSet({"stok_kodu"}, {{"STK0"}, {"ŞAFT"}}));
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    server->clearCalls();
    core::setModalRunner([](QDialog& d) {
        static_cast<stock::TfrmTamamlayiciUrun&>(d).grdTamamlayiciDblClick(0);
        return d.result();
    });
    page->tamamlayiciGoster(0);
    core::setModalRunner({});
    const auto liste = std::find_if(server->calls().cbegin(), server->calls().cend(),
                                    [](const auto& c) { return c.sql.startsWith("EXEC ap_Liste"); });
    ASSERT_NE(liste, server->calls().cend());
    EXPECT_EQ(liste->params.value("TAMAMLAYICI"), QVariant(QString::fromUtf8(" ('STK0','ÞAFT')")));
    EXPECT_EQ(liste->params.value("METIN"), QVariant(""));
    EXPECT_EQ(control<QLineEdit>("edtTamamlayici")->text(), "");
}

TEST_F(SearchPageTest, TheOemPageReadsTheCurrentRowAndEmptiesWithoutOne) {
    server->on("exec ap_GetStokOEM", makeDataSet({"BILGI"}, {{"OEM 1"}, {"OEM 2"}}));
    stock::OemPage oem(context, *page);
    control<QLineEdit>("edtHizliArama")->setText("FILTRE");
    page->actBulExecute();
    page->grid()->setCurrentRow(1);
    server->clearCalls();
    oem.refresh();
    ASSERT_EQ(server->calls().size(), 1);
    EXPECT_EQ(server->calls()[0].params.value("STOKKODU"), QVariant("STK1"));
    EXPECT_EQ(oem.findChild<QLabel*>("pnlStokKodu")->text(), "STK1");
    EXPECT_EQ(oem.findChild<QPlainTextEdit*>("memOem")->toPlainText(), "OEM 1\nOEM 2");
    EXPECT_EQ(oem.findChild<ui::DataGrid*>("grdOemNumbers")->rowCount(), 2);
    ASSERT_NE(oem.findChild<ui::DataGrid*>("grdOemNumbers")->column("grdOemNumbersBILGI"), nullptr);
    // Enter there hands the search's row on.
    QTest::keyClick(oem.findChild<ui::DataGrid*>("grdOemNumbers")->view(), Qt::Key_Return);
    EXPECT_EQ(shell.handedOn, QStringList({"STK1/liste"}));

    // A search that finds nothing leaves none of the previous stock's numbers.
    server->on("EXEC ap_Liste", stockRows(0));
    page->actBulExecute();
    server->clearCalls();
    oem.refresh();
    EXPECT_TRUE(server->calls().isEmpty());
    EXPECT_EQ(oem.findChild<QLabel*>("pnlStokKodu")->text(), "");
    EXPECT_EQ(oem.findChild<QLabel*>("pnlStokAdi")->text(), "");
    EXPECT_EQ(oem.findChild<QPlainTextEdit*>("memOem")->toPlainText(), "");
    EXPECT_EQ(oem.findChild<ui::DataGrid*>("grdOemNumbers")->rowCount(), 0);
}
