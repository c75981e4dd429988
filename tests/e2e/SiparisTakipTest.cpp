// A dealer whose order went into the ERP and was partly delivered: with the balances shown
// at start-up he sees what remains, moves it into his basket, and sees the order among the
// approved ones; the follow-up check offers him what has arrived.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

TEST(SiparisTakip, DealerMovesTheRemainingBalanceOfHisPartlyDeliveredOrderIntoTheBasket) {
    DemoWorkstation ws;
    ws.server.execute("UPDATE TB_AYARLAR SET ISSIPARISBAKIYE = 1");
    ws.server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.001'");
    const QString entegre =
        ws.server.query("SELECT entegre_no FROM tb_siparis WHERE cari_kodu = '120.001' AND onaylanmis = 'E'").text(0, 0);
    ASSERT_FALSE(entegre.isEmpty());
    ws.messages.prompter.answer = true;
    ws.dialogs["frmTakipListesi"] = [](QDialog& d) { d.reject(); };
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());

    // The start-up opened the order page on the balances.
    EXPECT_EQ(w->currentPage(), "tabSiparis");
    auto* tabs = w->findChild<QTabWidget*>("pgcSiparis");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tabOrderBalances");
    auto* grid = w->findChild<ui::DataGrid*>("grdSiparisBakiye");
    ASSERT_NE(grid, nullptr);
    // The dealer's balances are locked (kl_bakiye 2): the warehouse quantity stays hidden.
    const ui::GridColumn* bakiye = grid->column("grdv_sb_StokBakiye");
    ASSERT_NE(bakiye, nullptr);
    EXPECT_FALSE(bakiye->visible);
    int row = -1;
    for (int r = 0; r < grid->rowCount() && row < 0; ++r)
        if (grid->value(r, "FISNO").toString() == entegre && grid->value(r, "TESLIMMIK").toDouble() > 0) row = r;
    ASSERT_GE(row, 0) << "no partly delivered line of " << qPrintable(entegre);
    const QString stok = grid->value(row, "stok_kodu").toString();
    const double kalan = grid->value(row, "KALANMIK").toDouble();
    EXPECT_DOUBLE_EQ(kalan, grid->value(row, "STHAR_GCMIK").toDouble() - grid->value(row, "TESLIMMIK").toDouble());
    const int rows = grid->rowCount();

    grid->setCurrentRow(row);
    ws.messages.prompter.log.clear();
    w->findChild<QAction*>("itemBakiyeSepeteEkle")->trigger();
    EXPECT_EQ(ws.messages.prompter.log.last(),
              "0:Sipariş Bakiyesi " + stok + " Kodlu stok " + QString::number(kalan) + " adet olarak eklendi");
    EXPECT_EQ(grid->rowCount(), rows - 1);
    const db::DataSet line = ws.server.query(
        "SELECT miktar, sp_not FROM tb_sepet WHERE cari_kodu = '120.001' AND stok_kodu = :s", {{"s", stok}});
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_DOUBLE_EQ(line.real(0, "miktar"), kalan);
    EXPECT_EQ(line.text(0, "sp_not"), "Sipariş Bakiyeden");
    const db::DataSet decision = ws.server.query(
        "SELECT islem, durum, kalan_miktar FROM tb_siparisbakiyeislem WHERE cari_kod = '120.001' AND siparis_no = :f "
        "AND stok_kodu = :s",
        {{"f", entegre}, {"s", stok}});
    ASSERT_EQ(decision.rowCount(), 1);
    EXPECT_EQ(decision.text(0, "islem"), "IPTAL");
    EXPECT_EQ(decision.text(0, "durum"), "A");

    // The transferred order is among the approved ones, with its ERP number.
    tabs->setCurrentWidget(w->findChild<QWidget*>("tabApprovedOrders"));
    auto* approved = w->findChild<ui::DataGrid*>("grdOnayliSiparis");
    ASSERT_EQ(approved->rowCount(), 1);
    EXPECT_EQ(approved->value(0, "entegre_no").toString(), entegre);
    EXPECT_GT(w->findChild<ui::DataGrid*>("grdOnayliSiparisDetay")->rowCount(), 0);

    // "Takip Listesi" checks the follow-ups: three of the dealer's have arrived.
    ws.unanswered.clear();
    int offered = 0;
    ws.dialogs["frmTakipListesi"] = [&offered](QDialog& d) {
        offered = d.findChild<ui::DataGrid*>("grdTakipListesiGelen")->rowCount();
        d.reject();
    };
    w->action("btnTakipKontrol")->trigger();
    EXPECT_EQ(offered, 3);
    EXPECT_TRUE(w->findChild<QTimer*>("tmrTakipListesi")->isActive());
}
