// The office closes the open lines of an order that will not be delivered: from the
// sales-support page's "İşlemler" through the closing screen, and the ERP's order lines and
// stock movements show them closed; the balance requests are closed from their list.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

TEST(SiparisKapatma, OfficeClosesAnOrdersLinesAndTheErpTablesShowThemClosed) {
    DemoWorkstation ws(core::DemoIstasyon::Ofis);
    ws.loginAs("D01", "demo");
    ws.pickFirstCustomer();
    ws.messages.prompter.answer = true;
    const QString fis = "SIP000000000302";
    int listed = 0;
    ws.dialogs["frmSiparisKapatma"] = [&](QDialog& d) {
        d.findChild<QLineEdit*>("edtBelgeNo")->setText(fis);
        d.findChild<QPushButton*>("btnStokGetir")->click();
        auto* grid = d.findChild<ui::DataGrid*>("grdSiparisKapatma");
        listed = grid->rowCount();
        grid->view()->selectAll();
        d.findChild<QPushButton*>("btnEvet")->click();
        d.reject();
    };
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    w->action("btnSatisDestek")->trigger();
    auto* kapatma = w->findChild<QPushButton*>("btnSiparisKapatma");
    ASSERT_NE(kapatma, nullptr);
    kapatma->click();
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(ws.messages.prompter.log.last(), "0:Siparişler Kapatıldı") << qPrintable(ws.messages.prompter.log.join('\n'));

    const db::DataSet lines = ws.server.query(
        "SELECT STHAR_HTUR, YEDEK17 FROM TBLSIPATRA WHERE FISNO = :f ORDER BY STRA_SIPKONT", {{"f", fis}});
    ASSERT_EQ(lines.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(lines.text(r, "STHAR_HTUR"), "K");
        EXPECT_FALSE(lines.value(r, "YEDEK17").isNull());
    }
    const db::DataSet movements =
        ws.server.query("SELECT STHAR_SIP_TURU FROM TBLSTHAR WHERE STHAR_SIPNUM = :f", {{"f", fis}});
    ASSERT_EQ(movements.rowCount(), 1);
    EXPECT_EQ(movements.text(0, 0), "K");
    // Another order stays as it was.
    EXPECT_EQ(ws.server.query("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = 'SIP000000000301' AND STHAR_HTUR = 'H'")
                  .integer(0, 0),
              3);

    // The requests' list closes them all without touching the ERP.
    auto* yenile = w->findChild<QPushButton*>("btnBakiyeIslem");
    ASSERT_NE(yenile, nullptr);
    yenile->click();
    auto* requests = w->findChild<ui::DataGrid*>("grdSiparisBakiyeIslem");
    EXPECT_EQ(requests->rowCount(), 2);
    w->findChild<QPushButton*>("btnIslemKapat")->click();
    EXPECT_EQ(requests->rowCount(), 0);
    EXPECT_EQ(ws.server.query("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'K' AND kapatan_kullanici = "
                              "'D01'")
                  .integer(0, 0),
              2);
}
