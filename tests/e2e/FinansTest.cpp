// A dealer opens "Finans" and loads his account statement: the demo movements, and totals
// that are the sums of the rows.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The dealer's window on screen after the login, with "Finans" pressed.
std::unique_ptr<app::TfrmListeMain> finansOfTheDealer(DemoWorkstation& ws) {
    // The login is prepared first because FormShow() runs the login window and returns only when
    // it is answered.
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    // EXPECT is used because ASSERT returns without a value, which a function with a result does
    // not allow.
    EXPECT_TRUE(w->loggedIn());
    w->action("btnFinans")->trigger();
    // Work that the action has queued must run before the tests read the page.
    QApplication::processEvents();
    return w;
}

}  // namespace

TEST(Finans, DealerSeesHisStatementWithTotalsThatAddUpTheRows) {
    DemoWorkstation ws;
    auto w = finansOfTheDealer(ws);
    EXPECT_EQ(w->currentPage(), "tabFinans");
    auto* tabs = w->findChild<QTabWidget*>("pgcFinans");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tabCariHareket");
    EXPECT_FALSE(w->findChild<QPushButton*>("btnYaslandirma")->isHidden());
    w->findChild<QPushButton*>("btnCariHesap")->click();

    auto* grid = w->findChild<ui::DataGrid*>("grdCariHareket");
    // The expected count comes from the server, so the test follows the demo data instead of
    // repeating a number.
    const int expected =
        ws.server.query("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = '120.001'").value(0, 0).toInt();
    ASSERT_GT(expected, 12);
    ASSERT_EQ(grid->rowCount(), expected);
    double borc = 0, alacak = 0;
    // The sums are taken from the rows on screen, so the totals are checked against what the
    // dealer can add up himself.
    for (int r = 0; r < grid->rowCount(); ++r) {
        borc += grid->value(r, "BORC").toDouble();
        alacak += grid->value(r, "ALACAK").toDouble();
    }
    const QString amount = ",0.00;-,0.00";
    // Comparing the formatted texts hides differences in the last bits of the sums, which two
    // decimals do not show.
    EXPECT_EQ(w->findChild<ui::NumberBox*>("numBorcToplami")->text(), ui::DisplayFormat::formatFloat(amount, borc));
    EXPECT_EQ(w->findChild<ui::NumberBox*>("numAlacakToplami")->text(), ui::DisplayFormat::formatFloat(amount, alacak));
    // The box shows the balance without a sign, and the title below tells the side: a borc of 100
    // and an alacak of 150 give 50 under "Alacak Bakiye". Equal sums also fall under "Alacak
    // Bakiye".
    EXPECT_EQ(w->findChild<ui::NumberBox*>("numBakiye")->text(),
              ui::DisplayFormat::formatFloat(amount, std::abs(borc - alacak)));
    EXPECT_EQ(w->findChild<QGroupBox*>("grpBakiye")->title(), borc - alacak > 0 ? "Borç Bakiye" : "Alacak Bakiye");
    // The newest movement is focused and its running balance is the balance.
    EXPECT_EQ(grid->currentRow(), expected - 1);
    // Half a kuruş of tolerance absorbs the rounding of adding doubles.
    EXPECT_NEAR(grid->value(expected - 1, "BAKIYE").toDouble(), borc - alacak, 0.005);
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty()) << ws.messages.prompter.log.join("\n").toStdString();

    // "Cari Hesap Yazdır" goes through the Shell to the preview of the printed statement.
    QString title;
    // The answer has to be in place before the click, since the preview opens and closes within
    // it. Rejecting the preview lets the click return.
    ws.dialogs["frmReportPreview"] = [&title](QDialog& d) {
        title = d.windowTitle();
        d.reject();
    };
    w->findChild<QPushButton*>("btnCariPrint")->click();
    EXPECT_EQ(title, "Cari Hesap Ekstresi");
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(",").toStdString();
}

TEST(Finans, ADealerWithoutTheStatementRightLandsOnTheBankAccounts) {
    DemoWorkstation ws;
    // The row matches the dealer's code and his terminal, 2, and sets both rights to 0. It is
    // inserted before the login so that the window starts under it.
    ws.server.execute("INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO, HAREKET_GORME, YASLANDIRMA_GORME) "
                      "VALUES ('120.001', 2, 0, 0)");
    auto w = finansOfTheDealer(ws);
    auto* tabs = w->findChild<QTabWidget*>("pgcFinans");
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(tabs->findChild<QWidget*>("tabCariHareket"))));
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tabBankaHesaplari");
    // Nor is the aging offered without its right.
    EXPECT_TRUE(w->findChild<QPushButton*>("btnYaslandirma")->isHidden());
}

TEST(Finans, OfficeRefreshesTheBabsOfEveryCustomer) {
    DemoWorkstation ws(core::DemoIstasyon::Ofis);
    ws.loginAs("D01", "demo");
    ws.pickFirstCustomer();
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    w->action("btnSatisDestek")->trigger();
    auto* grid = w->findChild<ui::DataGrid*>("grdBABSFull");
    ASSERT_NE(grid, nullptr);
    w->findChild<QPushButton*>("btnBABS")->click();
    // A null CARIKOD asks for all customers. The page must give as many rows, although one
    // customer has been picked.
    const int expected = ws.server.query("EXEC ap_BABS :CARIKOD", {{"CARIKOD", QVariant()}}).rowCount();
    ASSERT_GT(expected, 0);
    EXPECT_EQ(grid->rowCount(), expected);
    // The set keeps each code once; more than one code shows that the list is not limited to the
    // picked customer.
    QSet<QString> customers;
    for (int r = 0; r < grid->rowCount(); ++r) customers << grid->value(r, "CARI_KODU").toString();
    EXPECT_GT(customers.size(), 1);
}
