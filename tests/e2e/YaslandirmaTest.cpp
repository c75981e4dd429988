// A representative opens the regional aging list and prints a customer's aging report.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

// Both tests reach the same report by different routes: the representative through an action on a
// row of the regional grid, the dealer through a button on his finance page. The frmReportPreview
// handler plays the user, taking the window title and rejecting the dialog, so the title shows
// that the report was opened. Customer 120.005 serves both, as a late row in the list and as the
// dealer who is warned at start-up.
TEST(Yaslandirma, RepresentativePrintsACustomersAgingFromTheRegionalList) {
    DemoWorkstation ws(core::DemoIstasyon::Plasiyer);
    ws.pickFirstCustomer();
    ws.loginAs("P01", "demo");
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn()) << ws.unanswered.join(',').toStdString();
    // The first customer has no overdue debt, so nothing was told at start-up.
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty()) << ws.messages.prompter.log.join('\n').toStdString();

    w->action("btnPlasiyer")->trigger();
    QApplication::processEvents();
    auto* grid = w->findChild<ui::DataGrid*>("grdBolgeYaslandirma");
    ASSERT_NE(grid, nullptr);
    w->findChild<QPushButton*>("btnYaslandirmaYenile")->click();
    // The expected count comes from the database, not from a fixed number. ABS keeps credit
    // balances in: -0.01 counts, while 0.004 is treated as settled.
    const int expected = ws.server
                             .query("SELECT COUNT(*) FROM VW_CARIBAKIYE WHERE PLASIYER_KODU = 'P01' "
                                    "AND ABS(BAKIYE) >= 0.005")
                             .value(0, 0)
                             .toInt();
    // Guards the next comparison against passing on an empty or nearly empty list.
    ASSERT_GT(expected, 2);
    ASSERT_EQ(grid->rowCount(), expected);
    int row = -1;
    // One pass does two jobs: it checks that no row belongs to another representative, and it
    // remembers where 120.005 stands.
    for (int r = 0; r < grid->rowCount(); ++r) {
        EXPECT_EQ(grid->value(r, "PLASIYER_KODU").toString(), "P01") << r;
        if (grid->value(r, "CARI_KOD").toString() == "120.005") row = r;
    }
    ASSERT_GE(row, 0);
    // Past due: some of its debt is in the buckets after day 0.
    double late = 0;
    // Only the sum matters, so debt that sits in S3 instead of S2 still passes; S1 is left out.
    for (const char* bucket : {"S2", "S3", "S4", "S5", "S6"}) late += grid->value(row, bucket).toDouble();
    EXPECT_GT(late, 0);
    grid->setCurrentRow(row);

    QString title;
    ws.dialogs["frmReportPreview"] = [&title](QDialog& d) {
        title = d.windowTitle();
        d.reject();
    };
    QAction* item = nullptr;
    // Searching the view's own actions proves that the item is attached to this grid and not
    // merely present somewhere in the window.
    for (QAction* a : grid->view()->actions())
        if (a->objectName() == "itemYaslandirmaGoster") item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Yaşlandırma Göster");
    item->trigger();
    // The title is still empty if no preview opened, so this fails in that case too.
    EXPECT_EQ(title, "Yaşlandırma Raporu");
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(",").toStdString();
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty()) << ws.messages.prompter.log.join('\n').toStdString();
}

TEST(Yaslandirma, AnOverdueDealerIsWarnedAtStartAndHisAgingButtonPrints) {
    DemoWorkstation ws;
    ws.loginAs("120.005", "demo");
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    // Must hold before first() is called below, which needs a list that is not empty.
    ASSERT_EQ(ws.messages.prompter.log.size(), 1) << ws.messages.prompter.log.join('\n').toStdString();
    // Only the fixed text on both sides of the amount is compared, so the sum itself is left open.
    EXPECT_TRUE(ws.messages.prompter.log.first().startsWith("1:Vadesi Geçmiş Ödenmeyen Borç Tutarınız "));
    EXPECT_TRUE(ws.messages.prompter.log.first().endsWith(" TL Dir.Vadesi geçmiş borcunuz bulunmaktadır. Lütfen ödeme yapınız."));

    w->action("btnFinans")->trigger();
    QApplication::processEvents();
    QString title;
    ws.dialogs["frmReportPreview"] = [&title](QDialog& d) {
        title = d.windowTitle();
        d.reject();
    };
    auto* button = w->findChild<QPushButton*>("btnYaslandirma");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(title, "Yaşlandırma Raporu");
}
