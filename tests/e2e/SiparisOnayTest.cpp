// From the dealer to the ERP: 120.001 sends an order from his basket; the office user D01
// logs in, finds it in "Sipariş Onay", approves it for accounting, opens it again and
// transfers it. The ERP tables hold one sales order with its lines, and the order says so.
#include "DemoWorkstation.h"
#include "SiparisAdimlari.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One database on ws.server carries the order through two roles: the dealer's window writes the
// tb_siparis row, then an office window on the same workstation object works on it. The order
// number read between the two halves ties the later checks together, from the grid row to the
// approval flag and the ERP header. The office presses btnSiparisAc twice, and the detail dialog's
// handler presses another button each time, first the approval and then the transfer.
TEST(SiparisOnay, DealerSendsAndTheOfficeTransfersTheOrderIntoTheErp) {
    DemoWorkstation ws;
    ws.messages.prompter.answer = true;
    {
        // The dealer's window is held only inside this block, so the test lets go of it before the
        // station is set up for the office.
        auto dealer = ws.startedAs("120.001", "demo");
        ASSERT_TRUE(dealer->loggedIn());
        fillBasket(ws, *dealer, twoStocks(ws.server), "Sipariş onay denemesi");
        chooseFirstShippingMethod(ws);
        dealer->findChild<QAction*>("actHemenSiparis")->trigger();
        ASSERT_EQ(ws.messages.prompter.log.last(), "0:Sipariş Başarıyla Kaydedildi");
    }
    // Exactly one waiting order ('H') may exist for this dealer, otherwise the number taken below
    // could belong to another order.
    const db::DataSet sent =
        ws.server.query("SELECT siparis_no FROM tb_siparis WHERE cari_kodu = '120.001' AND onaylanmis = 'H'");
    ASSERT_EQ(sent.rowCount(), 1);
    const qint64 no = sent.integer(0, 0);
    const qint64 lines =
        ws.server.query("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :n", {{"n", no}}).integer(0, 0);
    // Counted before the transfer, so the later check asks for one more header and does not depend
    // on how many the demo data holds.
    const qint64 salesOrders = ws.server.query("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = '6'").integer(0, 0);

    core::demoKurulumHazirla(core::DemoIstasyon::Ofis);
    ws.loginAs("D01", "demo");
    ws.pickFirstCustomer();
    auto office = ws.mainWindow();
    office->FormShow();
    ASSERT_TRUE(office->loggedIn());
    office->action("btnSatisDestek")->trigger();
    auto* list = office->findChild<ui::DataGrid*>("grdSiparisOnay");
    ASSERT_NE(list, nullptr);
    // Stays -1 when the order is not in the list, and the assertion then stops the test before the
    // index is used.
    int row = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->value(r, "siparis_no").toLongLong() == no) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->value(row, "cari_kodu").toString(), "120.001");
    EXPECT_EQ(list->displayText(row, "grdSiparisOnayISLEM_DURUMU"), "Beklemede");

    // Accounting approves first (the demo asks for it, after the customer's aging report),
    // then the order goes to the ERP.
    int agingReports = 0;
    ws.dialogs["frmReportPreview"] = [&agingReports](QDialog& d) {
        ++agingReports;
        d.reject();
    };
    // The handler holds this string by reference and reads it when the dialog opens, so a new
    // value before the second opening changes the button without registering a new handler.
    QString button = "btnMuhasebeOnay";
    ws.dialogs["FrmSiparisDetay"] = [&button](QDialog& d) { d.findChild<QPushButton*>(button)->click(); };
    list->setCurrentRow(row);
    office->findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_EQ(ws.server.query("SELECT muhasebe_onay FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0),
              "E");
    EXPECT_EQ(agingReports, 1);
    button = "btnNetsiseAktar";
    // Emptied so that the success message found below can only come from the transfer.
    ws.messages.prompter.log.clear();
    // The row is looked up again by order number, because the index found before the approval need
    // not still fit the list.
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->value(r, "siparis_no").toLongLong() == no) list->setCurrentRow(r);
    office->findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_TRUE(ws.messages.prompter.log.contains("0:Sipariş hatasız bir şekilde Netsis'e aktarıldı..."))
        << ws.messages.prompter.log.join('\n').toStdString();
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(',').toStdString();

    const db::DataSet order = ws.server.query(
        "SELECT onaylanmis, entegre, entegre_no, aktaran FROM tb_siparis"
        " WHERE siparis_no = :n",
        {{"n", no}});
    EXPECT_EQ(order.text(0, "onaylanmis"), "E");
    EXPECT_EQ(order.text(0, "entegre"), "E");
    EXPECT_EQ(order.text(0, "aktaran"), "D01");
    const QString belgeNo = order.text(0, "entegre_no");
    EXPECT_EQ(belgeNo.size(), 15);
    EXPECT_EQ(ws.server.query("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = '6'").integer(0, 0), salesOrders + 1);
    const db::DataSet erp = ws.server.query(
        "SELECT CARI_KODU, ACIKLAMA FROM TBLSIPAMAS WHERE FATIRS_NO = :b AND FTIRSIP = '6'", {{"b", belgeNo}});
    ASSERT_EQ(erp.rowCount(), 1);
    EXPECT_EQ(erp.text(0, "CARI_KODU"), "120.001");
    // The ERP header carries the dealer's order number as text, which links it back to tb_siparis.
    EXPECT_EQ(erp.text(0, "ACIKLAMA"), QString::number(no));
    // The count must equal the order's own detail lines, so a line that is lost, doubled or
    // written with another code fails here.
    EXPECT_EQ(ws.server
                  .query("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :b AND STHAR_FTIRSIP = '6'"
                         " AND STHAR_GCKOD = 'C' AND STHAR_HTUR = 'H' AND STHAR_ACIKLAMA = '120.001'",
                         {{"b", belgeNo}})
                  .integer(0, 0),
              lines);
    // The transferred order has left the list.
    for (int r = 0; r < list->rowCount(); ++r) EXPECT_NE(list->value(r, "siparis_no").toLongLong(), no);
}

}  // namespace
