#include "AccessibleNamesCheck.h"
#include "DemoWorkstation.h"
#include "app/TfrmTusBilgi.h"
#include "app/OutsidePrograms.h"
#include "app/LayoutStore.h"
#include "core/Shell.h"
#include "core/AppVersion.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using app::TfrmListeMain;

namespace {
// Answers the basket line count as the basket page would.
void basketLines(TfrmListeMain& w, std::function<int(QWidget&)> count) {
    // The page name travels with the function, so the shell knows which page to build and pass in.
    // A later call replaces the earlier counter.
    w.registry().operations().SepetSatirSayisi = {"tabSepet", std::move(count)};
}
}  // namespace

TEST(TfrmListeMain, StartUpLeavesTheCustomerReadyAndShutdownReleasesEverything) {
    DemoWorkstation ws;
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->FormShow();
    // The prompter's log is printed on failure because a stopped start explains itself there.
    ASSERT_TRUE(w->loggedIn()) << ws.messages.prompter.log.join('|').toStdString();
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty()) << ws.messages.prompter.log.join('|').toStdString();
    // Server settings loaded and applied.
    EXPECT_EQ(w->windowTitle(), "Tesvira B2B Sipariş Sistemi");
    EXPECT_TRUE(w->findChild<QLabel*>("stbPanel5")->text().startsWith("Destek hattı"));
    // The customer is loaded into the session and the status bar.
    EXPECT_EQ(w->user().CariKodu, "120.001");
    EXPECT_EQ(w->findChild<QLabel*>("stbPanel0")->text(), "Cari Kodu : 120.001");
    EXPECT_EQ(w->findChild<QLabel*>("stbPanel2")->text(), "Terminal No: 2");
    // The search page is shown, on its first tab.
    EXPECT_EQ(w->currentPage(), "tabArama");
    EXPECT_EQ(w->pageTabs("tabArama")->currentWidget()->objectName(), "tabStokListesi");
    EXPECT_EQ(w->pageTabs("tabFinans")->currentWidget()->objectName(), "tabCariHareket");
    // The customer's representative is shown with his contact details.
    EXPECT_FALSE(w->findChild<QGroupBox*>("grpTemsilci")->isHidden());
    EXPECT_EQ(w->findChild<QLabel*>("lblTemsilciAdi")->text(), "MURAT AYDEMİR");
    EXPECT_FALSE(w->action("btnPlasiyer")->isVisible());
    // The version check runs every ten minutes from now on.
    ASSERT_TRUE(w->timer("TimerVersiyonKontrol"));
    EXPECT_TRUE(w->timer("TimerVersiyonKontrol")->isActive());
    EXPECT_EQ(w->timer("TimerVersiyonKontrol")->interval(), 600000);

    // A timer a page owns is stopped at shutdown with the frame's own.
    auto* pageTimer = new QTimer(w->page("tabSiparis"));
    // One minute is far longer than the test runs, so the timer can only become inactive by being
    // stopped.
    pageTimer->start(60000);
    // Set by hand so that the check after closing shows the password being cleared, not one that
    // was never there.
    w->user().TicarisetPassword = "erp-sifre";
    // Yes to the exit question lets close() go through.
    ws.messages.prompter.answer = true;
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.last(), "?Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
    EXPECT_FALSE(w->timer("TimerVersiyonKontrol")->isActive());
    EXPECT_FALSE(pageTimer->isActive());
    EXPECT_FALSE(w->data().isConnected());
    EXPECT_TRUE(w->user().TicarisetPassword.isEmpty());
    EXPECT_TRUE(w->user().PlasiyerCariKisit.isEmpty());
}

TEST(TfrmListeMain, SubsystemActionsRunAtTheirStepInTheSequenceOrder) {
    DemoWorkstation ws;
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    QStringList ran;
    // Hung in another order than the sequence's: they must still run in the sequence's.
    for (const char* step : {"siparis-bakiye", "giris-duyurusu", "takip-zamanlayici", "ayar-yukle"})
        w->registry().addStartupAction(step, [&ran, step](core::AppContext& context) {
            // Each runs after the frame's own work of its step: the settings row is read.
            if (QString(step) == "ayar-yukle") {
                // Company comes from the settings row, so this fails if the action ran before the
                // frame had loaded it.
                EXPECT_EQ(context.properties->Company, "Tesvira B2B Sipariş Sistemi");
            }
            // Recording the customer code with the step shows that the session already holds the
            // customer when the action runs, even at giris-duyurusu, which comes before the
            // settings are loaded.
            ran << QString(step) + ":" + context.user->CariKodu;
        });
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    // siparis-bakiye was registered first and runs last: the sequence decides, not the
    // registration.
    EXPECT_EQ(ran, QStringList({"giris-duyurusu:120.001", "ayar-yukle:120.001", "takip-zamanlayici:120.001",
                                "siparis-bakiye:120.001"}));

    // A step that ends the sequence runs nothing after it.
    DemoWorkstation outdated;
    // A server version that does not match the program stops the sequence at the version check,
    // before siparis-bakiye.
    outdated.server.execute("UPDATE tb_ayarlar SET VERSIYON='0.0.0.1'");
    outdated.loginAs("120.001", "demo");
    auto w2 = outdated.mainWindow();
    bool reached = false;
    w2->registry().addStartupAction("siparis-bakiye", [&reached](core::AppContext&) { reached = true; });
    w2->FormShow();
    EXPECT_TRUE(w2->terminated());
    EXPECT_FALSE(reached);
}

// An error in a step is reported and the later steps still run, so the office still gets
// its version check and its order and payment alerts; only an error in the login, the
// settings load or the customer selection ends the start.
TEST(TfrmListeMain, AFailingStepIsReportedAndOnlyTheLoginSettingsOrCustomerEndTheStart) {
    const struct {
        const char* step;
        bool goesOn;
    } cases[] = {
        {"sekmeler", true},       {"baslik", true},      {"kilit-mesajlari", true}, {"takip-zamanlayici", true},
        {"giris", false},         {"ayar-yukle", false}, {"cari-secim", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        DemoWorkstation ws(core::DemoIstasyon::Ofis);
        ws.loginAs("D01", "demo");
        ws.pickFirstCustomer();
        auto w = ws.mainWindow();
        w->registry().addStartupAction(c.step, [](core::AppContext&) { throw std::runtime_error("adım bozuk"); });
        w->FormShow();
        EXPECT_EQ(ws.unanswered, QStringList{"frmHata"});  // the error report, once
        EXPECT_EQ(w->adimlar().contains("versiyon"), c.goesOn) << w->adimlar().join(',').toStdString();
        EXPECT_EQ(w->timer("TimerVersiyonKontrol")->isActive(), c.goesOn);
        auto* onay = w->findChild<QTimer*>("tmrSiparisOnay");
        auto* pos = w->findChild<QTimer*>("TimerPos");
        EXPECT_EQ(onay && onay->isActive(), c.goesOn);
        EXPECT_EQ(pos && pos->isActive(), c.goesOn);
        if (c.goesOn) {
            EXPECT_TRUE(w->loggedIn());
        }
    }

    // The frame's own work of a step likewise: a customer's permissions that cannot be read.
    DemoWorkstation ws;
    ws.server.execute("ALTER TABLE TB_CARIYETKI RENAME TO TB_CARIYETKI_GECICI");
    auto w = ws.startedAs("120.001", "demo");
    EXPECT_EQ(ws.unanswered, QStringList{"frmHata"});
    EXPECT_TRUE(w->loggedIn());
    EXPECT_TRUE(w->adimlar().contains("zamanlayicilar"));
    EXPECT_TRUE(w->timer("TimerVersiyonKontrol")->isActive());

    // The login itself failing ends the start at once.
    DemoWorkstation login;
    auto w2 = login.mainWindow();
    w2->GirisAdimi = [](TfrmListeMain&) -> bool { throw db::DbError("sunucuya ulaşılamadı"); };
    w2->FormShow();
    EXPECT_EQ(login.unanswered, QStringList{"frmHata"});
    EXPECT_FALSE(w2->loggedIn());
    EXPECT_FALSE(w2->adimlar().contains("ayar-yukle"));
}

// Each grid comes back as the user left it: the widths everywhere, the column order where he
// may drag columns; kept at shutdown in the company's layout store for the next run.
TEST(TfrmListeMain, GridColumnsComeBackAsTheUserLeftThem) {
    DemoWorkstation ws;
    ws.messages.prompter.answer = true;
    QString searchColumn;
    QStringList basketOrder;
    {
        auto w = ws.startedAs("120.001", "demo");
        ASSERT_TRUE(w->loggedIn());
        auto* search = w->findChild<ui::DataGrid*>("grdAramaView");
        ASSERT_NE(search, nullptr);
        searchColumn = search->visibleColumns().first().id;
        QHeaderView* header = search->view()->horizontalHeader();
        ASSERT_FALSE(header->sectionsMovable());
        header->resizeSection(search->model()->columnOf(searchColumn), 211);

        w->showPage("tabSepet");
        auto* basket = w->findChild<ui::DataGrid*>("grdSepetView");
        ASSERT_NE(basket, nullptr);
        header = basket->view()->horizontalHeader();
        header->moveSection(header->visualIndex(basket->model()->columnOf(basket->visibleColumns().last().id)), 0);
        header->resizeSection(header->logicalIndex(0), 133);
        for (const ui::GridColumn& c : basket->visibleColumns()) basketOrder << c.id;
        EXPECT_TRUE(w->close());
    }
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    auto* search = w->findChild<ui::DataGrid*>("grdAramaView");
    EXPECT_EQ(search->view()->horizontalHeader()->sectionSize(search->model()->columnOf(searchColumn)), 211);
    EXPECT_EQ(search->column(searchColumn)->width, 211);
    w->showPage("tabSepet");
    auto* basket = w->findChild<ui::DataGrid*>("grdSepetView");
    QStringList order;
    for (const ui::GridColumn& c : basket->visibleColumns()) order << c.id;
    EXPECT_EQ(order, basketOrder);
    EXPECT_EQ(basket->view()->horizontalHeader()->sectionSize(basket->model()->columnOf(order.first())), 133);
}

TEST(LayoutStore, KeepsAGridsColumnsAcrossRuns) {
    ScopedLocalFiles files;
    const QList<ui::ColumnLayout> layouts = {
        {{"grdAKod", "grdAAdi", "grdAFiyat"}, {80, 0, 95}, true},
        {{"grdBKod"}, {120}, false},  // one column: a list of one in the file
    };
    {
        app::LayoutStore store("tarvin");
        store.setColumnLayout("grdA", layouts.at(0));
        store.setColumnLayout("grdB", layouts.at(1));
        store.sync();
    }
    app::LayoutStore store("tarvin");
    EXPECT_EQ(store.columnLayout("grdA"), layouts.at(0));
    EXPECT_EQ(store.columnLayout("grdB"), layouts.at(1));
    EXPECT_TRUE(store.columnLayout("grdC").isEmpty());
    EXPECT_TRUE(app::LayoutStore("baska").columnLayout("grdA").isEmpty());  // another company's store
}

TEST(TfrmListeMain, ShellForwardsPageOperationsToTheirBuiltPage) {
    DemoWorkstation ws;
    auto w = ws.mainWindow();
    EXPECT_EQ(w->shell().SepetSatirSayisi(), 0);  // no basket page answers yet
    QString askedPage;
    bool hadTabs = false;
    // The entry pairs a page name with a function. The shell finds the page by that name, builds
    // it if needed and returns what the function returns.
    w->registry().operations().SepetSatirSayisi = {"tabSiparis", [&](QWidget& page) {
                                                       askedPage = page.objectName();
                                                       hadTabs = page.findChild<QTabWidget*>() != nullptr;
                                                       return 7;
                                                   }};
    EXPECT_EQ(w->shell().SepetSatirSayisi(), 7);
    EXPECT_EQ(askedPage, "tabSiparis");
    EXPECT_TRUE(hadTabs);  // built before the call, though never shown
    // Subsystems reach the shell through the context, so it has to be the same object as the
    // window's.
    EXPECT_EQ(w->context().shell, &w->shell());
}

TEST(TfrmListeMain, EveryControlOfTheFrameAndItsWindowsHasAName) {
    DemoWorkstation ws(core::DemoIstasyon::Plasiyer);
    // Chosen before startedAs, since the start of a representative's session runs inside that
    // call.
    ws.pickFirstCustomer();
    auto w = ws.startedAs("P01", "demo");
    ASSERT_TRUE(w->loggedIn());
    // Pages are built on first request; without this loop the check would pass over the controls
    // of pages nobody has opened.
    for (const core::PageDefinition& def : w->registry().pages()) w->page(def.name);
    EXPECT_EQ(unnamedControls(w.get()), QStringList{});
    // These windows are declared after w and so destroyed before it, which keeps the parent from
    // deleting objects that live on the stack.
    app::TfrmTusBilgi keys(true, w.get());
    EXPECT_EQ(unnamedControls(&keys), QStringList{});
    app::TfrmHakkinda about("ACME <b>Ltd</b>", w.get());
    EXPECT_EQ(unnamedControls(&about), QStringList{});
    // With plain text the tags in the company name appear as characters instead of being rendered.
    EXPECT_EQ(about.findChild<QLabel*>("lblFirma")->textFormat(), Qt::PlainText);
}

TEST(TfrmListeMain, ToolBarButtonsOfSubsystemScreensWorkOnceRegistered) {
    DemoWorkstation ws;
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    // The request form is offered by its own part.
    EXPECT_TRUE(w->action("btnIstekOneri")->isEnabled());
    QStringList opened;
    w->registry().setActionHandler("btnTakipKontrol", [&opened](core::AppContext& context) {
        opened << "takip:" + context.user->CariKodu;
    });
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    EXPECT_TRUE(w->action("btnTakipKontrol")->isEnabled());
    w->action("btnTakipKontrol")->trigger();
    EXPECT_EQ(opened, QStringList{"takip:120.001"});
    // The maturity calculator is finance's own: it opens over the main window.
    QStringList dialogs;
    core::setModalRunner([&dialogs, &w](QDialog& dialog) {
        dialogs << dialog.windowTitle() + (dialog.parentWidget() == w.get() ? ":main" : ":alone");
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(w->action("btnOrtalamaVade")->isEnabled());
    w->action("btnOrtalamaVade")->trigger();
    core::setModalRunner({});
    EXPECT_EQ(dialogs, QStringList{"Vade Tarihi Hesaplama:main"});
}

TEST(TfrmListeMain, LabelsShowServerTextAsPlainText) {
    DemoWorkstation ws;
    // Changed before the start, because the name is read when the customer is loaded.
    ws.server.execute("UPDATE TB_CARISABIT SET CARI_ISIM='<b>ACME</b> & Co' WHERE CARI_KOD='120.001'");
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    for (const char* name : {"pnlMusteriAdi", "stbPanel0", "stbPanel1", "stbPanel2", "stbPanel3", "stbPanel4",
                             "stbPanel5", "lblTemsilciAdi", "lblTemsilciCep", "lblTemsilciEmail"})
        EXPECT_EQ(w->findChild<QLabel*>(name)->textFormat(), Qt::PlainText) << name;
    // The text keeps its tags and ampersand unchanged; the label's format alone stops them from
    // being treated as markup.
    EXPECT_EQ(w->findChild<QLabel*>("stbPanel1")->text(), "Müşteri Ünvanı : <b>ACME</b> & Co");
}

TEST(TfrmListeMain, PassiveProgramStopsOnlyTheFlaggedUserType) {
    struct Case {
        int musteriPasif, plasiyerPasif, tip;
        bool passes;
    };
    // Type 0 is stopped by the customer flag and type 1 by the representative flag, each ignoring
    // the other's. Types 2 and 3 pass even with both flags set.
    const QList<Case> cases = {{1, 0, 0, false}, {0, 1, 0, true}, {0, 1, 1, false},
                               {1, 0, 1, true},  {1, 1, 2, true}, {1, 1, 3, true}};
    for (const Case& c : cases) {
        DemoWorkstation ws;
        ws.server.execute("UPDATE TB_AYARLAR SET PROGRAMMUSTERI_ISPASSIVE=:M, PROGRAMPLASIYER_ISPASSIVE=:P",
                          {{"M", c.musteriPasif}, {"P", c.plasiyerPasif}});
        auto w = ws.mainWindow();
        // ProgramAktifMi is called without FormShow, so the connection and the login state it
        // works with are set up here. Being logged in also gives the missing exit question its
        // meaning, since a window without a login closes silently anyway.
        w->data().openMain("120.001");
        w->setLoggedIn(true);
        EXPECT_EQ(w->ProgramAktifMi(c.tip), c.passes) << c.tip;
        // A refusal does more than return false: it also ends the program.
        EXPECT_EQ(w->terminated(), !c.passes);
        if (c.passes)
            EXPECT_TRUE(ws.messages.prompter.log.isEmpty());
        else  // the message, and no exit question
            EXPECT_EQ(ws.messages.prompter.log,
                      QStringList({"1:Program bakım nedeniyle geçici olarak kullanıma kapatılmıştır."}));
    }
}

TEST(TfrmListeMain, AnUnknownLoginModeOrBackendEndsBeforeTheLoginWindow) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"Istasyon", "GirisModu", "5", "1:Kurulum ayarlarındaki giriş modu geçersiz"},
        {"Sunucu", "Tur", "SQL Server", "1:Kurulum ayarlarındaki sunucu türü geçersiz (Kurulum.ini Sunucu/Tur = SQL Server)"},
    };
    for (const auto& c : cases) {
        DemoWorkstation ws;
        ASSERT_TRUE(core::kurulumYaz(c.section, c.key, c.value, false));
        bool loginShown = false;
        ws.dialogs["frmGirisEkrani"] = [&loginShown](QDialog&) { loginShown = true; };
        auto w = ws.mainWindow();
        w->FormShow();
        EXPECT_FALSE(w->loggedIn()) << c.key;
        EXPECT_EQ(ws.messages.prompter.log.size(), 1) << c.key;
        EXPECT_TRUE(ws.messages.prompter.log.value(0).startsWith(QString::fromUtf8(c.message)))
            << ws.messages.prompter.log.join('|').toStdString();
        EXPECT_FALSE(loginShown) << c.key;
        EXPECT_FALSE(w->adimlar().contains("ayar-yukle")) << c.key;
        EXPECT_FALSE(w->data().isConnected()) << c.key;
    }
}

TEST(TfrmListeMain, VersionGateEndsAnOutdatedProgram) {
    for (const char* versiyon : {"0.9.0.0", ""}) {
        DemoWorkstation ws;
        ws.server.execute("UPDATE tb_ayarlar SET VERSIYON=:V", {{"V", versiyon}});
        ws.loginAs("120.001", "demo");
        auto w = ws.mainWindow();
        w->FormShow();
        EXPECT_TRUE(w->terminated()) << versiyon;
        EXPECT_FALSE(w->loggedIn());
        // Comparing the whole log also proves that no exit question was asked on this forced end.
        EXPECT_EQ(ws.messages.prompter.log, QStringList({"1:Güncelleme başarısız.."}));
        EXPECT_FALSE(w->timer("TimerVersiyonKontrol")->isActive());
        // The sequence stopped before the timers' step, which is why the version timer never
        // became active.
        EXPECT_FALSE(w->adimlar().contains("zamanlayicilar"));
    }
}

TEST(TfrmListeMain, VersionTimerClosesWhenTheServerAsksForAnotherVersion) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    // Same version: the timer goes on.
    w->TimerVersiyonKontrolTimer();
    EXPECT_TRUE(w->timer("TimerVersiyonKontrol")->isActive());
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty());
    // A read that fails is no answer: the error goes on to the handler and the check comes
    // again in ten minutes.
    ws.server.execute("ALTER TABLE tb_ayarlar RENAME TO tb_ayarlar_gecici");
    EXPECT_THROW(w->TimerVersiyonKontrolTimer(), db::DbError);
    EXPECT_TRUE(w->timer("TimerVersiyonKontrol")->isActive());
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty());
    ws.server.execute("ALTER TABLE tb_ayarlar_gecici RENAME TO tb_ayarlar");

    ws.server.execute("UPDATE tb_ayarlar SET VERSIYON='9.9.9.9'");
    ws.messages.prompter.answer = false;  // the user keeps the program open at the exit question
    w->TimerVersiyonKontrolTimer();
    EXPECT_EQ(ws.messages.prompter.log,
              QStringList({"1:Uygulamada yeni versiyon güncellemesi yapılacak..",
                           "?Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."}));
    EXPECT_FALSE(w->timer("TimerVersiyonKontrol")->isActive());
}

TEST(TfrmListeMain, CloseAsksAboutTheBasketFirstAndShowsItOnNo) {
    DemoWorkstation ws;
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->FormShow();
    // The basket question depends on this setting, so the test makes sure that it is on.
    ASSERT_TRUE(w->properties().IsSepetSorgu);
    basketLines(*w, [](QWidget&) { return 3; });
    ws.messages.prompter.answer = false;
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.last(),
              "?Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
    // No does more than cancel the closing: it takes the user to the basket with the three lines
    // still in it.
    EXPECT_EQ(w->currentPage(), "tabSepet");

    // An unreadable basket counts as empty: the plain exit question.
    basketLines(*w, [](QWidget&) -> int { throw db::DbError("okunamadı"); });
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.last(), "?Programdan çıkılacak eminmisiniz?.");
    // A refused close must not have begun the shutdown; this step would show that the timers had
    // been stopped.
    EXPECT_FALSE(w->adimlar().contains("zamanlayicilar-durdu"));

    // Not logged in: closes without a question.
    const int asked = int(ws.messages.prompter.log.size());
    w->setLoggedIn(false);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.size(), asked);
}

TEST(TfrmListeMain, LocksShowTheirMessagesAtStart) {
    DemoWorkstation ws;
    // The lock is part of the customer's row, so it is set before the start loads that row.
    ws.server.execute("UPDATE TB_CARISABIT SET CARI_DURUMU='B' WHERE CARI_KOD='120.001'");
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->FormShow();
    // Looks for the notice among the others, as the start may log more than this one.
    EXPECT_TRUE(ws.messages.prompter.log.contains(
        "1:Hesabınız fatura işlemlerine kapatılmıştır. Lütfen muhasebe ile görüşünüz."));
}

TEST(TfrmListeMain, WhatsappAddressCarriesTheNumberWithoutBlanks) {
    // The blanks go and the number takes its international form with 90 in front: 0532 418 27 60
    // becomes 905324182760.
    const QUrl url = app::whatsappAdresi("0532 418 27 60");
    EXPECT_EQ(url.toString(), "https://api.whatsapp.com/send?phone=905324182760");
}

TEST(TfrmListeMain, CustomerRightsSwitchTabsAtStart) {
    {
        DemoWorkstation ws;  // 120.002 may not pay by card nor see quantities at terminal 2
        ws.loginAs("120.002", "demo");
        auto w = ws.mainWindow();
        w->FormShow();
        ASSERT_TRUE(w->loggedIn());
        EXPECT_FALSE(w->isTabVisible("tabPos"));
        // The payment tab and its tool bar button follow the same right and must disappear
        // together.
        EXPECT_FALSE(w->action("btnSanalPos")->isVisible());
        // True withholds the quantities: this flag denies, whereas SiparisGecebilme grants.
        EXPECT_TRUE(w->yetki().MIKTAR_GOSTERME);
        EXPECT_TRUE(w->isTabVisible("tabCariHareket"));
        EXPECT_TRUE(w->user().SiparisGecebilme);
    }
    {
        DemoWorkstation ws;  // no rights row: everything as designed
        // The restrictions go to 120.002 while 120.001 logs in, so a rights row applied to the
        // wrong customer would fail the checks below.
        ws.server.execute("UPDATE TB_CARIYETKI SET SIPARIS_GECME=0, HAREKET_GORME=0 WHERE CARI_KOD='120.002'");
        ws.loginAs("120.001", "demo");
        auto w = ws.mainWindow();
        w->FormShow();
        EXPECT_TRUE(w->isTabVisible("tabPos"));
        EXPECT_TRUE(w->action("btnSanalPos")->isVisible());
        EXPECT_TRUE(w->user().SiparisGecebilme);
        EXPECT_FALSE(w->yetki().MIKTAR_GOSTERME);
    }
}
