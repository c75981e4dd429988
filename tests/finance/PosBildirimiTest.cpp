// The office's payment alert on the demo database: each new payment is announced once,
// one per tick, and a failing server waits for the next tick.
#include "DemoSession.h"
#include "StubShell.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/FinancePages.h"
#include "finance/PosBildirimi.h"
#include "platform/ui/PopupMessage.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the payment alert against the demo database, with a shell that supplies a real window and
// records the page names it is asked to show. The startup actions create the alert under that
// window, so startUp() must run before alert() can find anything. The tests then call the tick
// slot themselves instead of waiting for the timer, and read the outcome from the emitted signal
// and the visible pop-ups.
class WindowShell : public StubShell {
public:
    QWidget* mainWindow() override { return &window; }
    void showPage(const QString& name) override { pages << name; }
    QWidget window;
    QStringList pages;
};

// Searches the application's top-level widgets, not the shell's children, and skips hidden ones,
// so a closed pop-up that is not yet deleted does not count.
QList<ui::PopupMessage*> popups() {
    QList<ui::PopupMessage*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ui::PopupMessage*>(w); p && p->isVisible()) out << p;
    return out;
}

class PosBildirimiTest : public ::testing::Test, protected DemoSession {
protected:
    PosBildirimiTest() {
        context.shell = &shell;
        user.KullaniciKodu = "D01";
        user.Plasiyermi = "E";
        user.KullaniciTipi = 2;
        user.PosMessage = true;
    }
    ~PosBildirimiTest() override {
        for (ui::PopupMessage* p : popups()) delete p;
    }
    void payment(const QString& cari, double tutar) {
        server.execute("INSERT INTO TB_BANKAMAKBUZ (CARI_KOD, ISLEMTARIHI, BANKAADI, TUTAR, KOMISYONLUTUTAR) "
                       "VALUES (:c, datetime('now', 'localtime', '+1 minutes'), 'İMBAT BANK', :t, :t)",
                       {{"c", cari}, {"t", tutar}});
    }
    void startUp() {
        finance::registerPages(registry);
        for (const char* step : {"uyari-sesi", "zamanlayicilar"})
            for (const auto& action : registry.startupActions(step)) action(context);
    }
    finance::PosBildirimi* alert() { return shell.window.findChild<finance::PosBildirimi*>("posBildirimi"); }

    WindowShell shell;
    core::PageRegistry registry;
};

}  // namespace

TEST_F(PosBildirimiTest, OnlyOfficeUsersWithPaymentMessagesGetTheTimer) {
    struct Case {
        int tip;
        bool posMessage;
        bool alert;
    } cases[] = {{2, true, true}, {2, false, false}, {1, true, false}, {0, true, false}};
    // Both conditions must hold: types 1 and 0 get nothing even with messages on, and type 2 gets
    // nothing with them off.
    for (const Case& c : cases) {
        EXPECT_EQ(finance::posBildirimiAlir(c.tip, c.posMessage), c.alert) << c.tip << c.posMessage;
    }
    startUp();
    ASSERT_TRUE(alert());
    QTimer* timer = shell.window.findChild<QTimer*>("TimerPos");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 65000);

    user.KullaniciTipi = 1;
    // A fresh window is needed, because the first one already holds a TimerPos from the startup
    // above.
    WindowShell other;
    core::AppContext representative{&settings, &user, &data, &other, nullptr};
    for (const auto& action : registry.startupActions("uyari-sesi")) action(representative);
    EXPECT_FALSE(other.window.findChild<QTimer*>("TimerPos"));
}

TEST_F(PosBildirimiTest, EachNewPaymentIsAnnouncedOnceOnePerTick) {
    startUp();
    finance::PosBildirimi* b = alert();
    QSignalSpy spy(b, &finance::PosBildirimi::bildirildi);

    b->TimerPosTimer();  // the demo's one payment not yet announced
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), "120.006 ERTUĞRUL FREN BALATA TİCARET");
    EXPECT_EQ(spy[0][1].toString(), "4.380,75 TL Ödeme");
    ASSERT_EQ(popups().size(), 1);
    EXPECT_EQ(popups()[0]->header(), "Uyari (4.380,75 TL Ödeme)");
    EXPECT_EQ(popups()[0]->message(), "120.006 ERTUĞRUL FREN BALATA TİCARET");

    b->TimerPosTimer();
    b->TimerPosTimer();
    EXPECT_EQ(spy.size(), 1);

    // Two payments by the same tick: the older is announced now, the other on the next tick.
    payment("120.003", 1234567.891);
    payment("120.004", 0.5);
    b->TimerPosTimer();
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1][0].toString(), "120.003 ÖZGÜR OTOMOTİV SAN. VE TİC. A.Ş.");
    EXPECT_EQ(spy[1][1].toString(), "1.234.567,89 TL Ödeme");
    b->TimerPosTimer();
    ASSERT_EQ(spy.size(), 3);
    EXPECT_EQ(spy[2][0].toString(), "120.004 KARDEŞLER OTO PARÇA");
    EXPECT_EQ(spy[2][1].toString(), "0,50 TL Ödeme");
    b->TimerPosTimer();
    EXPECT_EQ(spy.size(), 3);

    payment("120.005", 99);
    b->TimerPosTimer();
    ASSERT_EQ(spy.size(), 4);
    EXPECT_EQ(spy[3][1].toString(), "99,00 TL Ödeme");
}

TEST_F(PosBildirimiTest, AClickOnTheAlertBringsUpTheOrderApprovalList) {
    // The first tab added becomes current, so the approval tab, added second, can only come to the
    // front through the click.
    auto* tabs = new QTabWidget(&shell.window);
    tabs->addTab(new QWidget, "Diğer");
    auto* onay = new QWidget;
    onay->setObjectName("tabOrderApproval");
    tabs->addTab(onay, "Sipariş Onay");
    startUp();
    alert()->TimerPosTimer();
    ASSERT_EQ(popups().size(), 1);
    QTest::mouseClick(popups()[0], Qt::LeftButton);
    EXPECT_EQ(shell.pages, QStringList{"tabSatisDestek"});
    EXPECT_EQ(tabs->currentWidget(), onay);
    // Polls while events run, so the pop-up may close after the click has returned.
    QTRY_VERIFY(popups().isEmpty());
}

TEST_F(PosBildirimiTest, AFailingServerIsSilentAndTheNextTickTriesAgain) {
    startUp();
    finance::PosBildirimi* b = alert();
    QSignalSpy spy(b, &finance::PosBildirimi::bildirildi);
    server.execute("ALTER TABLE TB_BANKAMAKBUZ RENAME TO TB_BANKAMAKBUZ_YOK");
    b->TimerPosTimer();
    EXPECT_EQ(spy.size(), 0);
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_TRUE(b->timer()->isActive());
    server.execute("ALTER TABLE TB_BANKAMAKBUZ_YOK RENAME TO TB_BANKAMAKBUZ");
    // The failed tick must not use up the waiting payment: with the table back, it is still
    // announced.
    b->TimerPosTimer();
    EXPECT_EQ(spy.size(), 1);
}
