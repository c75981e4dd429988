// The "Sipariş Onay" list on the embedded server: the polling rule and its alert, locked
// orders, opening an order, the switches, and the screens of other parts it leads to.

#include "AccessibleNamesCheck.h"
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "StubShell.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "erp/SiparisOnayPage.h"
#include "erp/SiparisOnayTakip.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace erp;

namespace {

class WindowShell : public StubShell {
public:
    QWidget* mainWindow() override { return &window; }
    bool hasHataAciklama() override { return withErrorWindow; }
    bool programActive() override { return active; }
    void HataAciklama(int siparisNo) override { errorWindows << siparisNo; }
    QWidget window;
    bool withErrorWindow = false;
    bool active = false;
    QList<int> errorWindows;
};

// The user is of type 2, the type that gets polled. Dialogs are noted by name and come back as
// rejected without being run.
class SiparisOnayPageTest : public ::testing::Test, protected DemoSession {
protected:
    SiparisOnayPageTest() {
        context.shell = &shell;
        user.KullaniciTipi = 2;
        user.KullaniciKodu = "D01";
        core::setModalRunner([this](QDialog& d) {
            shown << d.objectName();
            return int(QDialog::Rejected);
        });
    }
    ~SiparisOnayPageTest() override { core::setModalRunner({}); }

    // The polling object with the rule's inputs and the alert replaced.
    SiparisOnayTakip& takip(bool aktif, bool onde) {
        SiparisOnayTakip& t = SiparisOnayTakip::of(context);
        t.pencereAktif = [aktif] { return aktif; };
        t.listeOnde = [onde] { return onde; };
        t.uyar = [this](const QString& text, const QString& count) { alerts << text + " (" + count + ")"; };
        return t;
    }
    // Finds an order by its customer, so that tests do not depend on list positions; -1 means the
    // customer is not listed.
    int row(SiparisOnayPage& page, const QString& cari) {
        for (int r = 0; r < page.grid()->rowCount(); ++r)
            if (page.grid()->value(r, "cari_kodu").toString() == cari) return r;
        return -1;
    }

    WindowShell shell;
    ScopedPrompter messages;
    QStringList shown;
    QStringList alerts;
};

TEST(SiparisOnayRules, WhoIsPolledAndWhenTheyAreTold) {
    // Both conditions are needed: user type 2 and the message setting.
    EXPECT_TRUE(siparisOnayTakibi(2, true));
    EXPECT_FALSE(siparisOnayTakibi(2, false));
    EXPECT_FALSE(siparisOnayTakibi(1, true));
    EXPECT_FALSE(siparisOnayTakibi(0, true));
    // The alert is left out in one case of four: the window is active and the list is in front, so
    // the user already sees the orders.
    EXPECT_FALSE(siparisUyarisiGerekir(true, true));
    EXPECT_TRUE(siparisUyarisiGerekir(true, false));
    EXPECT_TRUE(siparisUyarisiGerekir(false, true));
    EXPECT_TRUE(siparisUyarisiGerekir(false, false));
    EXPECT_EQ(islemDurumu("H"), "Beklemede");
    EXPECT_EQ(islemDurumu("E"), "Aktarildi");
    EXPECT_EQ(islemDurumu("X"), "Hata Aktarılamadı");
}

// Whether the office is told follows the program-active flag the frame keeps, not whether
// the main window is the active window: a dialog of the program over the list, such as the
// order detail, is no reason to sound.
TEST_F(SiparisOnayPageTest, TheAlertFollowsTheProgramActiveFlag) {
    SiparisOnayTakip& t = SiparisOnayTakip::of(context);
    t.listeOnde = [] { return true; };
    t.uyar = [this](const QString& text, const QString& count) { alerts << text + " (" + count + ")"; };
    t.ses = false;
    shell.active = true;
    t.yenile();
    EXPECT_EQ(alerts, QStringList{});
    shell.active = false;
    t.yenile();
    EXPECT_EQ(alerts.size(), 1);
}

TEST_F(SiparisOnayPageTest, ALoadTellsTheUserUnlessTheListIsInFrontOfTheActiveWindow) {
    SiparisOnayTakip& t = takip(true, true);
    // Counts the signal that asks the list to go to its last row.
    int movedToLast = 0;
    QObject::connect(&t, &SiparisOnayTakip::sonSatiraGit, [&] { ++movedToLast; });
    t.yenile();
    EXPECT_EQ(t.satirlar().rowCount(), 6);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(movedToLast, 0);

    // The rule's inputs are asked again at each refresh, so replacing one takes effect on the next
    // call.
    t.listeOnde = [] { return false; };
    t.yenile();
    // The text names one customer, and the count is that of all six waiting orders.
    EXPECT_EQ(alerts, QStringList({"120.008 ŞAHİNLER OTOMOTİV LTD. ŞTİ. (6)"}));
    EXPECT_EQ(movedToLast, 1);

    // Turns off the alert but not the move to the last row: alerts stays at one while the signal
    // count goes from one to two.
    t.mesaj = false;
    t.pencereAktif = [] { return false; };
    t.yenile();
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(movedToLast, 2);

    // Nothing waiting: nothing to tell.
    t.mesaj = true;
    // Takes every order out of the list. With no row left, neither the alert nor the signal
    // follows, although the rule would call for one.
    server.execute("UPDATE tb_siparis SET onaylanmis = 'S'");
    t.yenile();
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(movedToLast, 2);
}

TEST_F(SiparisOnayPageTest, AFailedLoadKeepsTheListAndStaysQuiet) {
    SiparisOnayTakip& t = takip(false, false);
    t.yenile();
    ASSERT_EQ(t.satirlar().rowCount(), 6);
    // With an inactive window the first load has already told the user, so that alert is removed
    // before the failing one is checked.
    alerts.clear();
    // The list's query needs the branch table, so every later load fails.
    server.execute("DROP TABLE TB_SUBELER");
    // A failed load is reported by the return value, and yenile must not throw either, since it
    // runs again and again from a timer.
    EXPECT_FALSE(t.yukle());
    EXPECT_NO_THROW(t.yenile());
    EXPECT_EQ(t.satirlar().rowCount(), 6);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(SiparisOnayPageTest, TheTimerRunsEveryMinuteForTheUsersWhoGetIt) {
    core::PageRegistry registry;
    registerSiparisOnayTakip(registry);
    // Runs the registered startup actions as a program start would, under the user's current
    // settings.
    const auto run = [&] {
        for (const auto& action : registry.startupActions("zamanlayicilar")) action(context);
    };
    user.SiparisMessage = false;
    run();
    // For a user without the message setting the object is not even created.
    EXPECT_EQ(shell.window.findChild<SiparisOnayTakip*>(), nullptr);
    user.SiparisMessage = true;
    run();
    auto* t = shell.window.findChild<SiparisOnayTakip*>();
    // The pointer is used right below, so the test has to stop if it is null.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->timer()->objectName(), "tmrSiparisOnay");
    EXPECT_EQ(t->timer()->interval(), 60000);
    EXPECT_TRUE(t->timer()->isActive());
}

TEST_F(SiparisOnayPageTest, TheListWithItsLockedAndFailedOrders) {
    takip(true, true);
    SiparisOnayPage page(context);
    ui::DataGrid& grid = *page.grid();
    ASSERT_EQ(grid.rowCount(), 6);
    const int locked = row(page, "120.011");
    EXPECT_FALSE(grid.cellIcon(locked, "grdSiparisOnaykilitli").isNull());
    EXPECT_TRUE(grid.cellIcon(0, "grdSiparisOnaykilitli").isNull());
    EXPECT_EQ(grid.cellHint(locked, "grdSiparisOnaykilitli"), "Risk limiti aşıldı, muhasebe onayı bekliyor");
    EXPECT_EQ(grid.cellHint(0, "grdSiparisOnaykilitli"), "");
    // The lock is a picture; the bus reads it as words.
    const auto lockText = [&](int r) {
        return grid.model()
            ->data(grid.model()->index(r, grid.model()->columnOf("grdSiparisOnaykilitli")), Qt::AccessibleTextRole)
            .toString();
    };
    EXPECT_EQ(lockText(locked), "Kilitli: Risk limiti aşıldı, muhasebe onayı bekliyor");
    EXPECT_EQ(lockText(0), "");
    EXPECT_EQ(grid.displayText(row(page, "120.005"), "grdSiparisOnayISLEM_DURUMU"), "Hata Aktarılamadı");
    EXPECT_EQ(grid.displayText(0, "grdSiparisOnayISLEM_DURUMU"), "Beklemede");
    EXPECT_EQ(grid.displayText(locked, "grdSiparisOnaySUBEADI"), "İzmir Şube");
    EXPECT_EQ(unnamedControls(&page), QStringList{});

    // A locked order does not open.
    grid.setCurrentRow(locked);
    page.findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_EQ(messages.prompter.log, QStringList({"1:Sipariş Kilitlenmiş işlem yapamazsınız..."}));
    EXPECT_TRUE(shown.isEmpty());

    // Another opens its detail, and the list is read again after it (here the order was
    // deleted meanwhile).
    messages.prompter.log.clear();
    grid.setCurrentRow(0);
    core::setModalRunner([this](QDialog& d) {
        shown << d.objectName();
        server.execute("UPDATE tb_siparis SET onaylanmis = 'S' WHERE cari_kodu = '120.002'");
        return int(QDialog::Rejected);
    });
    emit grid.rowActivated(0);
    EXPECT_EQ(shown, QStringList({"FrmSiparisDetay"}));
    EXPECT_EQ(grid.rowCount(), 5);

    page.findChild<QCheckBox*>("chkKilitliGelmesin")->setChecked(true);
    page.findChild<QPushButton*>("btnYenile")->click();
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(row(page, "120.011"), -1);
}

TEST_F(SiparisOnayPageTest, SiparisAcOpensTheOrderSelectedThroughTheAccessibilityBus) {
    takip(true, true);
    SiparisOnayPage page(context);
    ui::DataGrid& grid = *page.grid();
    ASSERT_GT(grid.rowCount(), 2);
    grid.setCurrentRow(0);
    const int wanted = row(page, "120.005");
    ASSERT_GT(wanted, 0);
    const int siparisNo = int(grid.value(wanted, "siparis_no").toLongLong());
    QAccessible::queryAccessibleInterface(grid.view())->tableInterface()->selectRow(wanted);
    QString opened;
    core::setModalRunner([&](QDialog& d) {
        opened = d.findChild<QLineEdit*>("edtSiparisNumarasi")->text();
        return int(QDialog::Rejected);
    });
    page.findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_EQ(opened, QString::number(siparisNo));
}

TEST_F(SiparisOnayPageTest, ScreensOfOtherPartsStayDisabledUntilTheyAnswer) {
    takip(true, true);
    {
        SiparisOnayPage page(context);
        EXPECT_FALSE(page.findChild<QPushButton*>("btnKilitle")->isEnabled());
        EXPECT_FALSE(page.findChild<QAction*>("itemHataGoster")->isEnabled());
    }
    shell.withErrorWindow = true;
    // A second page is built after the shell's answer has changed; the first one has gone with its
    // block.
    SiparisOnayPage page(context);
    auto* hata = page.findChild<QAction*>("itemHataGoster");
    EXPECT_TRUE(hata->isEnabled());
    page.grid()->setCurrentRow(0);  // waiting: nothing
    hata->trigger();
    EXPECT_TRUE(shell.errorWindows.isEmpty());
    const int failed = row(page, "120.005");
    page.grid()->setCurrentRow(failed);
    hata->trigger();
    // The failed order's own number must reach the shell, converted to the int that HataAciklama
    // takes.
    EXPECT_EQ(shell.errorWindows, QList<int>({int(page.grid()->value(failed, "siparis_no").toLongLong())}));
}

}  // namespace
