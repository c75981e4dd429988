// The virtual POS page on the demo database: the tabs, the payment request each showing of
// the payment tab registers (and the order path's showing does not), the receipts and their
// print, and the receipt read back from its PDF. The system browser is caught; the embedded
// one is left to the end-to-end test.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "StubShell.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/FinancePages.h"
#include "finance/MakbuzPrint.h"
#include "finance/SanalPosPage.h"
#include "finance/SanalPosQueries.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs the virtual POS page in a window of its own: build() makes the tabs from the registered
// page definition and lets the page fill them, open() shows it, and the tests switch tabs and read
// the results from the database, the grid or the PDF. Web addresses, dialogs and messages are
// caught and recorded, so nothing waits for a user. The tabs and pos pointers are null until
// build() has run. The shell shows the very widget the tests hold, so a page request really makes
// it visible.
class PageShell : public StubShell {
public:
    explicit PageShell(QWidget& page) : m_page(page) {}
    QWidget* mainWindow() override { return &m_page; }
    void showPage(const QString& name) override {
        pages << name;
        m_page.show();
    }
    QStringList pages;

private:
    QWidget& m_page;
};

// Registers itself for both web schemes, so QDesktopServices calls the open slot by name instead
// of starting a browser. The registration is process-wide and must be removed before this object
// goes. The slot is found through the meta-object, which is why the class needs Q_OBJECT and the
// moc include at the end.
class SystemBrowser : public QObject {
    Q_OBJECT
public:
    SystemBrowser() {
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("http", this, "open");
    }
    ~SystemBrowser() override {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

class SanalPosPageTest : public ::testing::Test, protected DemoSession {
protected:
    SanalPosPageTest() {
        context.shell = &shell;
        // Login code and customer code are the same here, the case of a customer paying for
        // himself; the representative's test sets them apart.
        user.KullaniciKodu = user.CariKodu = "120.001";
        user.TerninalNo = 2;
        settings.SanalPos = true;
        settings.SanalPosUrl = "https://odeme.example/b2b/";
        // Sends the payment page to the system browser, where its address can be caught; no
        // embedded browser is then expected on the tab.
        settings.PosExternal = true;
        core::setPrompter(&messages);
        // No dialog appears: its title is noted and the caller is told it was cancelled.
        core::setModalRunner([this](QDialog& d) {
            shown << d.windowTitle();
            return int(QDialog::Rejected);
        });
    }
    ~SanalPosPageTest() override {
        // The runner captures this fixture and the prompter is one of its members, so both global
        // hooks must be cleared before the members are destroyed.
        core::setModalRunner({});
        core::setPrompter(nullptr);
    }
    // The page as the frame builds it, not yet on screen.
    void build() {
        finance::registerPages(registry);
        const core::PageDefinition* def = registry.page("tabSanalPOS");
        page.setObjectName("tabSanalPOS");
        new QVBoxLayout(&page);
        tabs = new QTabWidget(&page);
        tabs->setObjectName("pgcSanalPOS");
        page.layout()->addWidget(tabs);
        for (const core::TabDefinition& t : def->tabs) {
            auto* tab = new QWidget(tabs);
            tab->setObjectName(t.name);
            new QVBoxLayout(tab);
            tabs->addTab(tab, t.caption);
            // The starting tab is chosen before the page's own build runs, so handlers connected
            // there do not see this change.
            if (t.name == def->firstTab) tabs->setCurrentWidget(tab);
        }
        def->build(page, context);
        // The page object can be fetched only now, since def->build creates it.
        pos = finance::SanalPosPage::of(page);
    }
    void open() {
        page.show();
        // Delivers the events queued by the showing before a test looks at the result.
        QApplication::processEvents();
    }
    // Selecting the tab already in front changes nothing, so a test that wants a new showing must
    // leave the tab first.
    void showTab(const char* name) { tabs->setCurrentWidget(page.findChild<QWidget*>(name)); }
    QString current() const { return tabs->currentWidget()->objectName(); }
    // Sorted by request number, so that row n can be compared with the nth address opened.
    db::DataSet requests() {
        return server.query("SELECT ODEME_NO, CARI_KODU, PLASIYERMI, PLASIYER_KODU, TERMINAL_NO, TUMU, SIPARIS_NOT, "
                            "SEVKTIPI, SEVKFIRMA, GONDEREN_ID, NAKLIYE, SUBE_KODU, DEPO_KODU, TUTAR FROM tb_odemeistek "
                            "ORDER BY ODEME_NO");
    }
    // The request number is the only part that varies: for number 7 the address ends in
    // SiparisOnNo=7.
    QString address(const db::DataSet& r, int row) {
        return "https://odeme.example/b2b/Home/IndexNewLite?SiparisOnNo=" + r.text(row, "ODEME_NO");
    }

    // Declared before shell, which keeps a reference to it, and therefore destroyed after it.
    QWidget page;
    PageShell shell{page};
    core::PageRegistry registry;
    QTabWidget* tabs = nullptr;
    finance::SanalPosPage* pos = nullptr;
    RecordingPrompter messages;
    SystemBrowser browser;
    QStringList shown;
};

}  // namespace

TEST_F(SanalPosPageTest, OpensOnTheReceiptsOfTheCustomerWithTheLastFocusedAndNoPaymentRequest) {
    build();
    QStringList names, captions;
    for (int i = 0; i < tabs->count(); ++i) names << tabs->widget(i)->objectName(), captions << tabs->tabText(i);
    EXPECT_EQ(names, QStringList({"tabPosDuyuru", "tabPos", "tabPos2", "tabPosMakbuz"}));
    EXPECT_EQ(captions, QStringList({"Sanal Pos Duyuru", "Sanal Pos İşlem", "Sanal Pos 2", "Pos Makbuzları"}));

    open();
    EXPECT_EQ(current(), "tabPosMakbuz");
    ui::DataGrid* grid = pos->grdPosMakbuz();
    ASSERT_EQ(grid->rowCount(), 3);
    // Focus starts on the last of the three receipts, index 2, not on the first.
    EXPECT_EQ(grid->currentRow(), 2);
    QStringList columns;
    for (const ui::GridColumn& c : grid->visibleColumns()) columns << c.caption;
    EXPECT_EQ(columns, QStringList({"İşlem Tarihi", "Banka Adı", "Taksit Sayısı", "Kart Sahibi", "Provizyon No",
                                    "İşlem No", "Tutar"}));
    EXPECT_EQ(grid->displayText(2, "grdPosMakbuzKOMISYONLUTUTAR"), "23.273,04 TL");
    EXPECT_EQ(grid->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid->view()->horizontalHeader()->sectionsMovable());
    // Opening the page on the receipts must not count as a showing of the payment tab.
    EXPECT_EQ(requests().rowCount(), 0);
    EXPECT_TRUE(browser.opened.isEmpty());

    // Shown again for another customer: read again.
    page.hide();
    // The page is not rebuilt: the new code goes into the shared user, and the same grid must hold
    // the other customer's receipts after the next showing.
    user.CariKodu = "120.006";
    open();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
}

TEST_F(SanalPosPageTest, EveryShowingOfThePaymentTabRegistersARequestAndOpensItsPage) {
    build();
    open();
    showTab("tabPos");
    db::DataSet r = requests();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, "CARI_KODU"), "120.001");
    EXPECT_EQ(r.text(0, "PLASIYERMI"), "H");
    // The representative code stays empty here, and also when a representative pays; the sender
    // column is the one that tells who is paying.
    EXPECT_EQ(r.text(0, "PLASIYER_KODU"), "");
    EXPECT_EQ(r.integer(0, "TERMINAL_NO"), 2);
    EXPECT_EQ(r.integer(0, "TUMU"), 0);
    EXPECT_EQ(r.text(0, "SIPARIS_NOT"), "DIREK POS");
    EXPECT_EQ(r.text(0, "GONDEREN_ID"), "120.001");
    EXPECT_EQ(r.real(0, "NAKLIYE"), 0);
    EXPECT_EQ(r.real(0, "TUTAR"), 0);
    EXPECT_EQ(browser.opened, QStringList{address(r, 0)});
    // The system browser takes the page: the tab keeps only its waiting text.
    EXPECT_TRUE(page.findChild<QLabel*>("lblPosBekleyin")->isVisible());
    EXPECT_FALSE(page.findChild<QPushButton*>("btnPos")->isVisible());
    EXPECT_FALSE(pos->WebBrowserPos());

    // Leaving and coming back is a new request; so is "Sayfayı Yenile".
    showTab("tabPosDuyuru");
    showTab("tabPos");
    // The button registers a request without any change of tab, which makes three in all: first
    // showing, return, refresh.
    pos->btnPosClick();
    r = requests();
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(browser.opened, QStringList({address(r, 0), address(r, 1), address(r, 2)}));
    EXPECT_TRUE(messages.log.isEmpty()) << messages.log.join('\n').toStdString();
}

TEST_F(SanalPosPageTest, ARepresentativePaysForTheCustomerUnderHisOwnCode) {
    user.Plasiyermi = "E";
    // His code differs from the customer's, so the checks below can tell which of the two lands in
    // which column.
    user.PlasiyerKodu = user.KullaniciKodu = "P01";
    user.CariKodu = "120.003";
    build();
    open();
    showTab("tabPos");
    const db::DataSet r = requests();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, "CARI_KODU"), "120.003");
    EXPECT_EQ(r.text(0, "PLASIYERMI"), "E");
    EXPECT_EQ(r.text(0, "GONDEREN_ID"), "P01");
    EXPECT_EQ(r.text(0, "PLASIYER_KODU"), "");
}

TEST_F(SanalPosPageTest, TheOrderPathsShowingRegistersNothingOfItsOwnAndLaterShowingsDo) {
    build();
    // The page has not been opened yet: this call has the shell show it and brings the payment tab
    // to the front, all without registering a request.
    pos->siparisOdemesiAc();
    EXPECT_EQ(shell.pages, QStringList{"tabSanalPOS"});
    EXPECT_EQ(current(), "tabPos");
    EXPECT_EQ(requests().rowCount(), 0);
    // The mark on the tab must be down again after the call, or a later showing could be taken for
    // the order path's.
    EXPECT_FALSE(pos->tabPos()->property(finance::SanalPosPage::kSiparistenAcildi).toBool());
    // Once more while the page is in front on that tab.
    pos->siparisOdemesiAc();
    EXPECT_EQ(requests().rowCount(), 0);
    // With the page already in front, the second call causes no new showing. Leaving and returning
    // must still register a request, which proves that call left no exemption behind.
    showTab("tabPosMakbuz");
    showTab("tabPos");
    EXPECT_EQ(requests().rowCount(), 1);
}

// An address the POS cannot open registers no request: the tab says why instead of waiting.
TEST_F(SanalPosPageTest, AnUnusablePosAddressRegistersNothingAndSaysWhy) {
    const QString notSet = "Ödeme sayfası açılamıyor: Sanal Pos adresi tanımlanmamış. Lütfen firmanızla görüşünüz.";
    const QString notWeb =
        "Ödeme sayfası açılamıyor: Sanal Pos adresi geçerli bir web adresi değil. Lütfen firmanızla görüşünüz.";
    const struct {
        const char* address;
        QString reason;
    } cases[] = {{"", notSet}, {"  ", notSet}, {"javascript:alert(1)//", notWeb},
                 {"file:///tmp/", notWeb}, {"odeme.example/b2b/", notWeb}};
    build();
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        settings.SanalPosUrl = c.address;
        messages.log.clear();
        showTab("tabPosMakbuz");
        showTab("tabPos");
        EXPECT_EQ(requests().rowCount(), 0);
        EXPECT_EQ(messages.log, QStringList{"1:" + c.reason});
        EXPECT_EQ(page.findChild<QLabel*>("lblPosBekleyin")->text(), c.reason);
        EXPECT_TRUE(browser.opened.isEmpty());
    }
    // Mended, the tab waits for the browser again.
    settings.SanalPosUrl = "https://odeme.example/b2b/";
    showTab("tabPosMakbuz");
    showTab("tabPos");
    EXPECT_EQ(requests().rowCount(), 1);
    EXPECT_EQ(page.findChild<QLabel*>("lblPosBekleyin")->text(),
              "Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz..");
}

TEST_F(SanalPosPageTest, TheReceiptPrintsForTheFocusedRowAndNothingWithoutReceipts) {
    build();
    open();
    ui::DataGrid* grid = pos->grdPosMakbuz();
    QAction* makbuz = grid->view()->findChild<QAction*>("SanalPosMakbuz");
    ASSERT_TRUE(makbuz);
    EXPECT_EQ(makbuz->text(), "Sanal Pos Makbuz");
    makbuz->trigger();
    // Activating a row leads to the same receipt dialog as the menu action, hence two equal
    // titles.
    emit grid->rowActivated(0);
    EXPECT_EQ(shown, QStringList({"Kredi Kartı Makbuzu", "Kredi Kartı Makbuzu"}));

    page.hide();
    user.CariKodu = "120.022";
    open();
    ASSERT_EQ(grid->rowCount(), 0);
    // With no receipts there is no focused row: the action opens no further dialog, so the count
    // stays at two, and it gives no message.
    makbuz->trigger();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(messages.log.isEmpty()) << messages.log.join('\n').toStdString();
}

TEST_F(SanalPosPageTest, ThePdfReceiptCarriesTheRowAndNeverTheFullCardNumber) {
    const db::DataSet masked = finance::bankaMakbuz(server.connection(), "120.001");
    ASSERT_EQ(masked.text(0, "KARTNO"), "454671******7890");
    // The receipt masks on its own as well: a server that hands the number over in full.
    db::DataSet rows(masked.columns());
    for (int r = 0; r < masked.rowCount(); ++r) {
        QList<QVariant> values;
        for (int col = 0; col < masked.columnCount(); ++col) values << masked.value(r, col);
        if (r == 0) values[masked.columnIndex("KARTNO")] = "4546711234567890";
        rows.appendRow(values);
    }
    QTemporaryDir dir;
    struct Case {
        int row;
        QStringList printed;
    } cases[] = {
        {0,
         {"Kredi Kartı Makbuzu", "TARİH", "İŞLEM NO", "SP2600001841", "PROVİZYON NO", "104522", "CARİ KOD", "120.001",
          "CARİ ÜNVAN", "YILDIRIM OTO YEDEK PARÇA", "K.KART SAHİBİ", "AHMET YILDIRIM", "K.KART NO", "454671******7890",
          "TUTAR", "12.500,00", "Bu işlem ile 12.500,00 TL lik tutar 1 Taksit ile ilgili cari tarafından 85.105.44.12 Ip "
          "Adresinden Bağlanılarak",
          rows.dateTime(0, "ISLEMTARIHI").toString("dd.MM.yyyy HH:mm")}},
        {2, {"540061******1234", "21.750,50", "6 Taksit", "SP2600002602", "AYŞE YILDIRIM"}},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString("makbuz%1.pdf").arg(c.row));
        finance::exportMakbuzPdf(rows, c.row, file);
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
        EXPECT_EQ(pdf.pageCount(), 1);
        const QString text = pdf.getAllText(0).text().simplified();
        for (const QString& piece : c.printed) EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains("4546711234567890"));
        EXPECT_FALSE(text.contains("1234567890"));
    }
}

TEST_F(SanalPosPageTest, TheSecondPaymentSystemIsLookedUpAfterLogin) {
    finance::registerPages(registry);
    const auto run = [this] {
        for (const auto& action : registry.startupActions("giris")) action(context);
    };
    run();
    EXPECT_EQ(settings.SanalPOsUrl2, "");
    // Has no WHERE clause, so every system in the table becomes active.
    server.execute("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 1");
    // The address is looked up when the login actions run, so the changed table has no effect
    // until they run again.
    run();
    EXPECT_EQ(settings.SanalPOsUrl2, "https://karvelo.tesvira.example/");
}

#include "SanalPosPageTest.moc"
