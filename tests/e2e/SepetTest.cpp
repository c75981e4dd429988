// A dealer looks at his basket after adding a stock: the lines, the totals of the marked
// lines as he marks and unmarks, and the deletion of a line.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One basket line is followed from the search grid through the entry dialog into the basket grid,
// where it is marked or unmarked and finally deleted. The helper finds a line by a field's value
// and gives -1 when no row has it, which the test also uses to prove that the deleted line is
// gone. After each step the grid or the total on screen is compared with what the database holds.
int rowOf(const ui::DataGrid& grid, const QString& field, const QString& value) {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (grid.value(r, field).toString() == value) return r;
    return -1;
}

}  // namespace

TEST(Sepet, DealerSeesTheAddedStockWithTheTotalsOfTheMarkedLinesAndDeletesIt) {
    DemoWorkstation ws;
    // The stock must not be in the basket yet, so that rowOf finds the line added here. The
    // quantity is the product of both factors, with the second raised to at least 1: 12 and 0 give
    // 12, 12 and 5 give 60.
    const db::DataSet pick = ws.server.query(
        "SELECT v.STOK_KODU, v.br1_payda * MAX(v.br2_payda, 1) AS birim FROM vw_liste v "
        "JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU "
        "WHERE v.LISTE_FIAT > 0 AND IFNULL(s.UYARI, '') = '' "
        "AND v.STOK_KODU NOT IN (SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = '120.001') "
        "ORDER BY v.STOK_KODU LIMIT 1");
    ASSERT_EQ(pick.rowCount(), 1);
    const QString stok = pick.text(0, "STOK_KODU");
    // The handler has to be registered before the Return key below opens the entry dialog.
    ws.dialogs["frmSiparisEkle"] = [&](QDialog& d) {
        d.findChild<ui::NumberBox*>("numMiktar")->setValue(double(pick.integer(0, "birim")));
        d.findChild<QPushButton*>("btnSepeteEkle")->click();
    };

    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    w->findChild<QLineEdit*>("edtHizliArama")->setText(stok);
    w->findChild<QPushButton*>("btnBul")->click();
    auto* arama = w->findChild<ui::DataGrid*>("grdAramaView");
    arama->setCurrentRow(rowOf(*arama, "stok_kodu", stok));
    QTest::keyClick(arama->view(), Qt::Key_Return);

    w->action("btnSepet")->trigger();
    auto* grid = w->findChild<ui::DataGrid*>("grdSepetView");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    const int all = ws.server.query("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001'").value(0, 0).toInt();
    ASSERT_EQ(grid->rowCount(), all);  // "Tüm Sepet" at start
    const int row = rowOf(*grid, "stok_kodu", stok);
    ASSERT_GE(row, 0);

    // Both lambdas read afresh on each call, one from the screen and one from the database, so
    // they can be compared again after the mark changes.
    auto genelToplam = [&] { return w->findChild<ui::NumberBox*>("numGenelToplam")->value(); };
    auto marked = [&] {
        return ws.server
            .query("SELECT IFNULL(SUM(KDVLINETTOPLAM), 0) FROM vw_sepet WHERE cari_kodu = '120.001' AND sp_onay <> 0")
            .real(0, 0);
    };
    // The tolerance is half a hundredth, enough for rounding in floating-point sums.
    EXPECT_NEAR(genelToplam(), marked(), 0.005);
    ASSERT_GT(genelToplam(), 0);

    // A click on the line's "Onay" cell flips its mark, and the totals follow.
    const double lineTotal = grid->value(row, "KDVLINETTOPLAM").toDouble();
    // The old mark and total are kept from before the click, because the direction of the change
    // depends on them. With a line of 120 and a total of 500, unmarking gives 380 and marking
    // gives 620.
    const bool wasMarked = grid->value(row, "sp_onay").toInt() != 0;
    const double before = genelToplam();
    QTableView* view = grid->view();
    const QModelIndex onay = grid->model()->index(row, grid->model()->columnOf("grdv_spt_onay"));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the view
    // itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(onay).center());
    EXPECT_EQ(grid->value(row, "sp_onay").toInt() != 0, !wasMarked);
    EXPECT_NEAR(genelToplam(), before + (wasMarked ? -lineTotal : lineTotal), 0.005);
    EXPECT_NEAR(genelToplam(), marked(), 0.005);

    // Delete on the line asks, then the line is gone.
    ws.messages.prompter.answer = true;
    // Delete acts on the current row, so the line is selected explicitly before the key is sent.
    grid->setCurrentRow(row);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_TRUE(ws.messages.prompter.log.contains("?Satır silinecek eminmisiniz..."));
    EXPECT_EQ(rowOf(*grid, "stok_kodu", stok), -1);
    EXPECT_EQ(grid->rowCount(), all - 1);
    EXPECT_EQ(ws.server.query("SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu = :s", {{"s", stok}}).value(0, 0).toInt(),
              0);
}
