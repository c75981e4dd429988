// The finance page on a scripted server: the statement with its totals and balance, the
// password gate, the links and the other lists.
#include "AccessibleNamesCheck.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/TextCodes.h"
#include "core/util/WebLinks.h"
#include "finance/FinancePages.h"
#include "finance/FinansPage.h"
#include "finance/TeccatPage.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"
#include "platform/web/WebView.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Writes the shell calls that matter here into one list, so a test can compare their order as well
// as their content. The calls with empty bodies leave no trace in it.
class RecordingShell : public core::Shell {
public:
    // The page reacts to the frame's button, which it can reach only through the main window and
    // the object name. The action therefore needs both, and belongs to window, which deletes it.
    RecordingShell() {
        auto* finans = new QAction("Finans", &window);
        finans->setObjectName("btnFinans");
        window.addAction(finans);
    }
    // Holds the frame's "Finans" button only.
    QWidget* mainWindow() override { return &window; }
    QWidget window;
    void MusteriYukle(const QString&) override {}
    void closeWithoutQuestion() override {}
    void showPreloader(bool visible) override { calls << (visible ? "preloader on" : "preloader off"); }
    void showPage(const QString& name) override { calls << "page " + name; }
    int SepetSatirSayisi() override { return 0; }
    // The four arguments become one line of text. The date is written without its time, so
    // "2026-03-05" is what a test compares.
    void openInvoiceWindow(const QString& belgeNo, const QString& cariKodu, const QDateTime& tarih,
                           const QString& cariIsim) override {
        calls << QString("invoice %1 %2 %3 %4").arg(belgeNo, cariKodu, tarih.toString("yyyy-MM-dd"), cariIsim);
    }
    QStringList calls;
};

// Receives what would go to the system browser, whatever the scheme.
class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name as text, so open must remain a slot with exactly
    // this name, and the class needs Q_OBJECT and the .moc include at the end of the file.
    BrowserCatcher() {
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are registered for the whole process and would otherwise point to a destroyed
    // object in the tests that follow.
    ~BrowserCatcher() override {
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;
public slots:
    // Kept in encoded form, so a test sees %26 and %23 and not the characters they stand for.
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }

private:
    // Schemes that the page must refuse are listed too. If one got through, it would appear in
    // opened and fail the comparison, and no program would be started on the test machine.
    static constexpr const char* kSchemes[] = {"http", "https", "file", "ftp", "javascript", "mailto"};
};

// One row for each case of a click: an invoice with both links, a payment whose cargo link is no
// web address, and a return without links. The dates rise, so the last row is the newest, and the
// balance runs from 1200.5 by 1350.75 to -150.25.
db::DataSet statementRows() {
    return makeDataSet({"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE",
                        "EBELGE", "KARGO", "UUID", "TIP", "KARGOHTML", "HAREKET_TURU"},
                       {{QDateTime(QDate(2026, 3, 5), QTime()),
                         "F2600103",
                         "Satış faturası",
                         "P01",
                         {},
                         1200.5,
                         0,
                         1200.5,
                         "Getir",
                         "Getir",
                         "U&1#",
                         "EFATURA",
                         "https://kargo.example/takip?no=7",
                         "B"},
                        {QDateTime(QDate(2026, 3, 15), QTime()),
                         "T2600103",
                         "Nakit tahsilat",
                         "P01",
                         {},
                         0,
                         1350.75,
                         -150.25,
                         "",
                         "Getir",
                         {},
                         {},
                         "file:///etc/passwd",
                         "D"},
                        {QDateTime(QDate(2026, 3, 21), QTime()),
                         "I2600103",
                         "İade faturası",
                         "P01",
                         {},
                         0,
                         0,
                         -150.25,
                         "",
                         "",
                         {},
                         {},
                         {},
                         "C"}});
}

// Builds the page but does not show it. Password questions and the choice of the first tab start
// with open(), so a test can prepare settings, replies and tabs before that.
class FinansPageTest : public ::testing::Test {
protected:
    FinansPageTest() : data(settings, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        // Asking for the connection makes data create it now. The cast holds because the factory
        // above makes nothing but scripted connections; data owns the object, and server only
        // points to it.
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.KullaniciKodu = user.CariKodu = "120.001";
        user.Cariisim = "YILDIRIM OTO";
        // Decides which password column counts: sifre2, the one scriptPasswords() fills with a
        // real digest.
        user.TerninalNo = 2;
        settings.EBelgeUrl = "https://ebelge.example/";
        settings.MusteriID = "36";
        // The page as the frame builds it: its tabs, then its content.
        finance::registerPages(registry);
        const core::PageDefinition* def = registry.page("tabFinans");
        page.setObjectName("tabFinans");
        auto* tabs = new QTabWidget(&page);
        tabs->setObjectName("pgcFinans");
        for (const core::TabDefinition& t : def->tabs) {
            auto* tab = new QWidget(tabs);
            // The page finds its tabs by these names, so they must be set before build() is
            // called.
            tab->setObjectName(t.name);
            new QVBoxLayout(tab);
            tabs->addTab(tab, t.caption);
        }
        // The statement tab is in front before the content is built, so a test that does not touch
        // the tabs starts on the statement.
        tabs->setCurrentWidget(tabs->findChild<QWidget*>("tabCariHareket"));
        def->build(page, context);
        finans = finance::FinansPage::of(page);
        core::setPrompter(&messages);
    }
    // Both hooks are global and refer to this fixture, the prompter by its address and the runner
    // through the captured this. They must be taken back before the members go.
    ~FinansPageTest() override {
        core::setPrompter(nullptr);
        core::setModalRunner({});
    }

    // Plays the user in place of a modal loop: it checks the user name already filled in, types
    // the password and presses the button once. The runner stays installed and answers every later
    // dialog in the same way.
    void answerPassword(const QString& password) {
        core::setModalRunner([this, password](QDialog& d) {
            dialogs << d.windowTitle();
            EXPECT_EQ(d.findChild<QLineEdit*>("edtKullaniciAdi")->text(), "120.001");
            d.findChild<QLineEdit*>("edtSifre")->setText(password);
            d.findChild<QPushButton*>("btnTamam")->click();
            // A dialog that was not accepted still has the result 0, which equals Rejected. A
            // wrong password thus ends as if the user had cancelled.
            return d.result();
        });
    }
    // Only the second column holds the digest of "demo"; the others hold plain text that cannot
    // match. A page that read the column of another terminal would refuse the right password.
    void scriptPasswords() {
        QStringList columns;
        QList<QVariant> row;
        for (int i = 1; i <= 12; ++i) columns << QString("sifre%1").arg(i), row << QString("X%1").arg(i);
        row[1] = SifreOzet("demo");
        server->on("tb_carisabit", makeDataSet(columns, {row}));
    }
    // The events are processed after show(), so work that the page puts in the event queue is done
    // before a test looks at the result.
    void open() {
        page.show();
        QApplication::processEvents();
    }
    // Asks whether the panel would be visible if the page were, so the answer is also usable after
    // page.hide().
    bool statementShown() const { return page.findChild<QWidget*>("pnlCariHareket")->isVisibleTo(&page); }
    QString number(const char* name) const { return page.findChild<ui::NumberBox*>(name)->text(); }
    void click(const char* name) { page.findChild<QPushButton*>(name)->click(); }

    // The order of the members matters: data takes settings and user, and context points to all
    // three and to the shell. Destruction runs backwards, so the page goes before anything it
    // works with.
    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data;
    ScriptedConnection* server = nullptr;
    RecordingShell shell;
    core::AppContext context{&settings, &user, &data, &shell, nullptr};
    core::PageRegistry registry;
    QWidget page;
    finance::FinansPage* finans = nullptr;
    RecordingPrompter messages;
    QStringList dialogs;
};

// The constructor adds the tabs as the registered definition lists them, so this checks that
// definition.
TEST_F(FinansPageTest, TabsStandInTheirOrder) {
    QStringList names;
    for (int i = 0; i < finans->pgcFinans()->count(); ++i) names << finans->pgcFinans()->widget(i)->objectName();
    EXPECT_EQ(names, QStringList(
                         {"tabFiles", "tabCariHareket", "tabEvrakListesi", "tabBABS", "tabBankaHesaplari", "tabPuan"}));
}

TEST_F(FinansPageTest, StatementShowsRowsTotalsAndTheBalanceSide) {
    EXPECT_EQ(finans->grpBakiye()->title(), " ");  // before the first load
    server->onProcedure("ap_CariHareket", statementRows(), {{"@TBORC", 1200.5}, {"@TALACAK", 1350.75}});
    click("btnCariHesap");
    ui::DataGrid* grid = finans->grdCariHareket();
    ASSERT_EQ(grid->rowCount(), 3);
    // The last row is selected and not the first, because the procedure returns the oldest
    // movement first.
    EXPECT_EQ(grid->currentRow(), 2);  // the newest movement
    EXPECT_EQ(grid->displayText(0, "grdCariHareketBORC"), "1.200,50");
    EXPECT_EQ(grid->displayText(1, "grdCariHareketBAKIYE"), "-150,25");
    EXPECT_EQ(number("numBorcToplami"), "1.200,50");
    EXPECT_EQ(number("numAlacakToplami"), "1.350,75");
    // 1200.5 - 1350.75 is -150.25. The box shows it without the sign, and the caption says whose
    // balance it is.
    EXPECT_EQ(number("numBakiye"), "150,25");
    EXPECT_EQ(finans->grpBakiye()->title(), "Alacak Bakiye");
    // The preloader is switched on and off once each around the load; a missing second call would
    // leave it standing over the window.
    EXPECT_EQ(shell.calls, QStringList({"preloader on", "preloader off"}));
    QStringList visible;
    for (const ui::GridColumn& c : grid->visibleColumns()) visible << c.caption;
    // The cargo column is not in the list, as it belongs to another edition. UUID, TIP, KARGOHTML
    // and HAREKET_TURU come with the rows too, but only the click handling uses them.
    EXPECT_EQ(visible, QStringList({"Tarih", "Belge No", "Açıklama", "Plasiyer Kodu", "Vade Tarihi", "Borç", "Alacak",
                                    "Bakiye", "E-Belge"}));

    server->onProcedure("ap_CariHareket", statementRows(), {{"@TBORC", 2000.0}, {"@TALACAK", 500.0}});
    // A second load replaces the first completely: 2000 - 500 gives 1.500,00, and the caption
    // changes sides.
    click("btnCariHesap");
    EXPECT_EQ(number("numBakiye"), "1.500,00");
    EXPECT_EQ(finans->grpBakiye()->title(), "Borç Bakiye");

    // No movements: everything empty and zero, the caption stays.
    server->onProcedure("ap_CariHareket", db::DataSet(statementRows().columns()), {{"@TBORC", 0.0}, {"@TALACAK", 0.0}});
    click("btnCariHesap");
    EXPECT_EQ(grid->rowCount(), 0);
    for (const char* n : {"numBorcToplami", "numAlacakToplami", "numBakiye"}) EXPECT_EQ(number(n), "0,00") << n;
    // The balance rule alone would name 0 against 0 "Alacak Bakiye". An empty statement therefore
    // must not set the caption at all, and the one from the load before remains.
    EXPECT_EQ(finans->grpBakiye()->title(), "Borç Bakiye");
    EXPECT_TRUE(messages.log.isEmpty());
}

TEST_F(FinansPageTest, ATotalsReadErrorIsShownAndTheRowsStay) {
    server->onProcedure("ap_CariHareket", statementRows(), {{"@TALACAK", 10.0}});
    click("btnCariHesap");
    EXPECT_EQ(finans->grdCariHareket()->rowCount(), 3);
    ASSERT_EQ(messages.log.size(), 1);
    EXPECT_EQ(messages.log.first(), "1:Hata : ap_CariHareket yordamının @TBORC değeri sayı değil");
    EXPECT_EQ(shell.calls.last(), "preloader off");
}

TEST_F(FinansPageTest, CariHareketTemizleThroughTheRegisteredOperationEmptiesTheStatement) {
    server->onProcedure("ap_CariHareket", statementRows(), {{"@TBORC", 1200.5}, {"@TALACAK", 1350.75}});
    click("btnCariHesap");
    // Other parts of the program reach this operation through the registry: page names where it
    // belongs, and run gets the page widget, not the FinansPage object.
    ASSERT_TRUE(registry.operations().CariHareketTemizle);
    EXPECT_EQ(registry.operations().CariHareketTemizle.page, "tabFinans");
    registry.operations().CariHareketTemizle.run(page);
    EXPECT_EQ(finans->grdCariHareket()->rowCount(), 0);
    for (const char* n : {"numBorcToplami", "numAlacakToplami", "numBakiye"}) EXPECT_EQ(number(n), "0,00") << n;
}

TEST_F(FinansPageTest, DoubleClicksOpenLinksAndInvoicesByCell) {
    BrowserCatcher browser;
    server->onProcedure("ap_CariHareket", statementRows(), {{"@TBORC", 1200.5}, {"@TALACAK", 1350.75}});
    click("btnCariHesap");
    shell.calls.clear();
    finans->statementClicked(0, 8);
    finans->statementClicked(0, 9);
    finans->statementClicked(1, 9);  // not a web address
    finans->statementClicked(1, 8);  // empty e-document cell
    finans->statementClicked(1, 2);  // a payment
    finans->statementClicked(0, 2);
    finans->statementClicked(2, 0);
    EXPECT_EQ(browser.opened, QStringList({"https://ebelge.example/home/index?MusteriId=36&uuid=U%261%23&Tip=EFATURA",
                                           "https://kargo.example/takip?no=7"}));
    EXPECT_EQ(shell.calls, QStringList({"invoice F2600103 120.001 2026-03-05 YILDIRIM OTO",
                                        "invoice I2600103 120.001 2026-03-21 YILDIRIM OTO"}));
    // The stored cargo text that is no web address opens nothing and says so.
    EXPECT_EQ(messages.log, QStringList({"1:" + core::adresGecersizMesaji("Kargo takip sayfası")}));
}

// The installation default leaves the viewer's address empty: a relative address must not
// reach the desktop, which would open it as a local path.
TEST_F(FinansPageTest, AnEDocumentWithoutAViewerAddressOpensNothingAndSaysSo) {
    BrowserCatcher browser;
    server->onProcedure("ap_CariHareket", statementRows(), {{"@TBORC", 1200.5}, {"@TALACAK", 1350.75}});
    click("btnCariHesap");
    for (const char* base : {"", "ebelge.example/", "file:///srv/ebelge/"}) {
        messages.log.clear();
        settings.EBelgeUrl = QString::fromUtf8(base);
        finans->statementClicked(0, 8);
        EXPECT_TRUE(browser.opened.isEmpty()) << base << ": " << browser.opened.join(' ').toStdString();
        EXPECT_EQ(messages.log, QStringList({"1:" + core::adresGecersizMesaji("E-Belge sayfası")})) << base;
    }
}

TEST_F(FinansPageTest, ACustomerGivesThePasswordOnEveryVisit) {
    settings.IsHesapPassword = true;
    scriptPasswords();
    answerPassword("demo");
    open();
    EXPECT_EQ(dialogs, QStringList({"Şifrenizi giriniz.."}));
    EXPECT_EQ(finans->passwordFlag(), 1);
    EXPECT_TRUE(statementShown());
    // Switching tabs inside the page keeps it; leaving the page forgets it.
    finans->pgcFinans()->setCurrentIndex(finans->pgcFinans()->indexOf(page.findChild<QWidget*>("tabPuan")));
    finans->pgcFinans()->setCurrentIndex(finans->pgcFinans()->indexOf(page.findChild<QWidget*>("tabCariHareket")));
    // A question that the tab change had put in the event queue would appear here, so the count
    // below is reliable.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.size(), 1);
    page.hide();
    // Checked without processing events: the flag must fall together with the hiding, before the
    // page can be shown again.
    EXPECT_EQ(finans->passwordFlag(), 0);
    open();
    EXPECT_EQ(dialogs.size(), 2);
    // Pressing "Finans" while the page is in front is a new visit too.
    shell.window.findChild<QAction*>("btnFinans")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.size(), 3);
    EXPECT_EQ(finans->passwordFlag(), 1);
    EXPECT_TRUE(messages.log.isEmpty());
    // Accepted passwords never send the user back to the search. Opening the page does not load
    // the statement either, as that would have left preloader entries.
    EXPECT_EQ(shell.calls, QStringList());
}

TEST_F(FinansPageTest, AWrongPasswordIsToldAndCancelReturnsToTheSearch) {
    settings.IsHesapPassword = true;
    scriptPasswords();
    answerPassword("yanlis");  // the dialog stays open; the runner then closes it
    open();
    // Just one message, as the runner presses the button a single time and does not try again.
    EXPECT_EQ(messages.log, QStringList({"1:Gridiğiniz bilgiler yanlış tekrar deneyiniz.."}));
    EXPECT_EQ(finans->passwordFlag(), 0);
    EXPECT_FALSE(statementShown());
    // The dialog ended without acceptance, so the page asks the shell for the search page and
    // keeps the statement hidden.
    EXPECT_EQ(shell.calls, QStringList({"page tabArama"}));
}

TEST_F(FinansPageTest, NoPasswordRowKeepsTheDialogSilent) {
    settings.IsHesapPassword = true;
    server->on("tb_carisabit", makeDataSet({"sifre1", "sifre2"}, {}));
    answerPassword("demo");
    open();
    // Differs from a wrong password only in the silence: without a row there is nothing to compare
    // with, but access is refused and the search comes up all the same.
    EXPECT_TRUE(messages.log.isEmpty());
    EXPECT_EQ(finans->passwordFlag(), 0);
    EXPECT_EQ(shell.calls, QStringList({"page tabArama"}));
}

TEST_F(FinansPageTest, NoPasswordForRepresentativesOrWithTheSettingOff) {
    answerPassword("demo");
    // Two passes, each with one reason not to ask. First a representative with the setting on,
    // then a customer with it off; either is enough by itself.
    for (bool plasiyer : {true, false}) {
        user.Plasiyermi = plasiyer ? "E" : "H";
        settings.IsHesapPassword = plasiyer;
        open();
        page.hide();
    }
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(statementShown());
}

TEST_F(FinansPageTest, WithoutTheStatementRightThePageOpensOnTheBankAccounts) {
    QTabWidget* tabs = finans->pgcFinans();
    // Hiding the tab stands for the missing right. The current tab is then set to a third one, so
    // the result shows that opening the page really chose the bank accounts.
    tabs->setTabVisible(tabs->indexOf(page.findChild<QWidget*>("tabCariHareket")), false);
    tabs->setCurrentIndex(tabs->indexOf(page.findChild<QWidget*>("tabPuan")));
    open();
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tabBankaHesaplari");
    page.hide();
    // With the tab back, the same steps lead to the statement, so the bank accounts are only the
    // second choice.
    tabs->setTabVisible(tabs->indexOf(page.findChild<QWidget*>("tabCariHareket")), true);
    tabs->setCurrentIndex(tabs->indexOf(page.findChild<QWidget*>("tabPuan")));
    open();
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tabCariHareket");
}

TEST_F(FinansPageTest, ListsLoadTheirOwnProcedures) {
    server->on("ap_CekSenet", makeDataSet({"EVRAK_TIPI", "EVRAKNO", "TUTAR"}, {{"Çek", "C0011", 12500.0}}));
    server->on("ap_Puan", makeDataSet({"TARIH", "BELGE_NO", "ACIKLAMA", "PUAN"}, {{"2026-01-05", "F1", "Satış", 12}}));
    server->on("ap_BABS", makeDataSet({"CARI_KODU", "NETTOPLAM"}, {{"120.001", 6250.0}}));
    click("btnEvrakGetir");
    click("BtnPuan");
    QTabWidget* tabs = finans->pgcFinans();
    // The two lists before this are loaded by their buttons, this one by bringing its tab to the
    // front.
    tabs->setCurrentIndex(tabs->indexOf(page.findChild<QWidget*>("tabBABS")));
    // The exact list also shows that no action loads more than its own procedure and that nothing
    // was loaded while the page was being built.
    EXPECT_EQ(server->statements(),
              QStringList({"EXEC ap_CekSenet :CARIKOD", "EXEC ap_Puan :CARIKOD", "EXEC ap_BABS :CARIKOD"}));
    for (const auto& call : server->calls()) EXPECT_EQ(call.params.value("CARIKOD"), QVariant("120.001"));
    // The amounts get two decimals and a thousands point, so 12500.0 reads 12.500,00, while the
    // points in the line below stay a whole number.
    EXPECT_EQ(page.findChild<ui::DataGrid*>("grdEvrakListesi")->displayText(0, "grdEvrakListesiTUTAR"), "12.500,00");
    EXPECT_EQ(page.findChild<ui::DataGrid*>("grdPuan")->displayText(0, "grdPuanPUAN"), "12");
    EXPECT_EQ(page.findChild<ui::DataGrid*>("grdBABS")->displayText(0, "grdBABSNETTOPLAM"), "6.250,00");
}

TEST_F(FinansPageTest, BankAccountsLoadEachTimeTheirTabIsShown) {
    server->on("ap_BankaBilgileri",
               makeDataSet({"banka_adi", "subesi", "hesap_no", "iban_no", "aciklama"},
                           {{"POYRAZ BANKASI", "İkitelli", "7845", "TR33 0091", "TL hesabı"},
                            {"LODOS BANKASI", "Bayrampaşa", "1120", "TR64 0092", "TL hesabı"}}));
    QTabWidget* tabs = finans->pgcFinans();
    const int bankalar = tabs->indexOf(page.findChild<QWidget*>("tabBankaHesaplari"));
    tabs->setCurrentIndex(bankalar);
    tabs->setCurrentIndex(tabs->indexOf(page.findChild<QWidget*>("tabPuan")));
    tabs->setCurrentIndex(bankalar);
    EXPECT_EQ(server->statements(), QStringList({"EXEC ap_BankaBilgileri", "EXEC ap_BankaBilgileri"}));
    auto* grid = page.findChild<ui::DataGrid*>("grdBankaHesaplari");
    ASSERT_TRUE(grid);
    QStringList captions;
    for (const ui::GridColumn& c : grid->visibleColumns()) captions << c.caption;
    EXPECT_EQ(captions, QStringList({"Banka Adı", "Şubesi", "Hesap No", "IBAN No", "Açıklama"}));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->displayText(1, "grdBankaHesaplaribanka_adi"), "LODOS BANKASI");
}

TEST_F(FinansPageTest, EveryGridOffersItsExport) {
    for (const char* name : {"grdCariHareket", "grdEvrakListesi", "grdBABS", "grdPuan", "grdBankaHesaplari"}) {
        auto* grid = page.findChild<ui::DataGrid*>(name);
        ASSERT_TRUE(grid) << name;
        const QList<QAction*> actions = grid->view()->actions();
        ASSERT_EQ(actions.size(), 1) << name;
        EXPECT_EQ(actions.first()->text(), "Excel'e Aktar") << name;
        // With this policy Qt builds the context menu from the actions of the view itself, so the
        // action has to be added to the view and not to the grid around it.
        EXPECT_EQ(grid->view()->contextMenuPolicy(), Qt::ActionsContextMenu) << name;
    }
}

TEST_F(FinansPageTest, EveryControlHasAName) {
    EXPECT_EQ(unnamedControls(&page), QStringList{});
    settings.IsHesapPassword = true;
    scriptPasswords();
    // A value that no check would return. If the dialog never opened, it would still be here and
    // the last comparison would fail instead of passing unnoticed.
    QStringList unnamed = {"not shown"};
    core::setModalRunner([&unnamed](QDialog& d) {
        unnamed = unnamedControls(&d);
        // Ends the dialog as cancelled; the names are all this test wants from it.
        return int(QDialog::Rejected);
    });
    open();
    EXPECT_EQ(unnamed, QStringList{});
}

// The company name is compared exactly: the same word with a capital letter, another name and an
// empty one all leave the cargo column hidden.
TEST(FinansEdition, OnlyTheCargoEditionShowsKargoNerede) {
    for (const char* company : {"kelvane", "", "tarvin", "Kelvane"}) {
        ui::DataGrid grid;
        finance::setStatementColumns(grid);
        // The edition's changes work on columns that already exist, so they are applied after
        // setStatementColumns().
        grid.apply(finance::statementEditionOps(company));
        EXPECT_EQ(grid.column("grdCariHareketKARGO")->visible, QString(company) == "kelvane") << company;
        // When shown, the cargo column stands last; otherwise the e-document column is the last
        // one.
        EXPECT_EQ(grid.visibleColumns().last().caption, QString(company) == "kelvane" ? "Kargo Nerede" : "E-Belge");
    }
}

TEST(BabsFull, YenileListsEveryCustomer) {
    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data(settings, user);
    data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
    auto* server = static_cast<ScriptedConnection*>(&data.dbSirket());
    server->on("ap_BABS", makeDataSet({"CARI_KODU"}, {{"120.001"}, {"120.002"}}));
    // The context has no shell here, so this tab has to load its list without one.
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    core::PageRegistry registry;
    finance::registerPages(registry);
    QWidget tab;
    tab.setObjectName("tabBABSFull");
    new QVBoxLayout(&tab);
    // This tab is registered by its own name as content for any widget, apart from the finance
    // page, so the test builds it in a bare one.
    ASSERT_TRUE(registry.tabContent("tabBABSFull"));
    registry.tabContent("tabBABSFull")(tab, context);
    tab.findChild<QPushButton*>("btnBABS")->click();
    ASSERT_EQ(server->calls().size(), 1);
    EXPECT_EQ(server->calls().first().sql, "EXEC ap_BABS :CARIKOD");
    // The key must be present and its value null: that is how the list of every customer is asked
    // for, where the finance page sends the user's own code.
    EXPECT_TRUE(server->calls().first().params.contains("CARIKOD"));
    EXPECT_TRUE(server->calls().first().params.value("CARIKOD").isNull());
    EXPECT_EQ(tab.findChild<ui::DataGrid*>("grdBABSFull")->rowCount(), 2);
}

}  // namespace

#include "FinansPageTest.moc"

// The catalogue page with an address that is no web address: the engine never starts and
// the user learns why the page stays empty.
TEST(TeccatPage, ACatalogueAddressThatIsNoWebAddressOpensNothingAndSaysSo) {
    RecordingPrompter messages;
    core::setPrompter(&messages);
    for (const char* address : {"", "katalog.example/", "file:///etc/passwd"}) {
        messages.log.clear();
        core::TProperties settings;
        settings.katalogAdresi = QString::fromUtf8(address);
        core::AppContext context{&settings, nullptr, nullptr, nullptr, nullptr};
        QWidget page;
        new QVBoxLayout(&page);
        auto* teccat = new finance::TeccatPage(page, context);
        page.show();
        QApplication::processEvents();
        EXPECT_FALSE(teccat->WebBrowserTeccat()->hasEngine()) << address;
        EXPECT_EQ(messages.log, QStringList({"1:" + core::adresGecersizMesaji("Katalog sayfası")})) << address;
    }
    core::setPrompter(nullptr);
}
