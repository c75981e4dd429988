// From the dealer to the ERP: 120.001 sends an order from his basket; the office user D01
// logs in, finds it in "Sipariş Onay", approves it for accounting, opens it again and
// transfers it. The ERP tables hold one sales order with its lines, and the order says so.
#include "DemoWorkstation.h"
#include "SiparisAdimlari.h"
#include "erp/SiparisAktarim.h"
#include "erp/SiparisQueries.h"
#include "erp/SiparisOnayTakip.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SiparisOnay, DealerSendsAndTheOfficeTransfersTheOrderIntoTheErp) {
    DemoWorkstation ws;
    ws.messages.prompter.answer = true;
    {
        auto dealer = ws.startedAs("120.001", "demo");
        ASSERT_TRUE(dealer->loggedIn());
        fillBasket(ws, *dealer, twoStocks(ws.server), "Sipariş onay denemesi");
        chooseFirstShippingMethod(ws);
        dealer->findChild<QAction*>("actHemenSiparis")->trigger();
        ASSERT_EQ(ws.messages.prompter.log.last(), "0:Sipariş Başarıyla Kaydedildi");
    }
    const db::DataSet sent =
        ws.server.query("SELECT siparis_no FROM tb_siparis WHERE cari_kodu = '120.001' AND onaylanmis = 'H'");
    ASSERT_EQ(sent.rowCount(), 1);
    const qint64 no = sent.integer(0, 0);
    const qint64 lines =
        ws.server.query("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :n", {{"n", no}}).integer(0, 0);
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
    QString button = "btnMuhasebeOnay";
    ws.dialogs["FrmSiparisDetay"] = [&button](QDialog& d) { d.findChild<QPushButton*>(button)->click(); };
    list->setCurrentRow(row);
    office->findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_EQ(ws.server.query("SELECT muhasebe_onay FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0),
              "E");
    EXPECT_EQ(agingReports, 1);
    button = "btnNetsiseAktar";
    // After the transfer the office says yes to the dispatch note: it opens loaded.
    QString irsaliyeCari;
    int irsaliyeSatiri = -1;
    ws.dialogs["frmSiparisBirlestirme"] = [&](QDialog& d) {
        irsaliyeCari = d.findChild<QLineEdit*>("edtCariKodu")->text();
        irsaliyeSatiri = d.findChild<ui::DataGrid*>("grdSiparisBirlestirme")->rowCount();
        d.reject();
    };
    ws.messages.prompter.log.clear();
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->value(r, "siparis_no").toLongLong() == no) list->setCurrentRow(r);
    office->findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_TRUE(ws.messages.prompter.log.contains("0:Sipariş hatasız bir şekilde Netsis'e aktarıldı..."))
        << ws.messages.prompter.log.join('\n').toStdString();
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(',').toStdString();
    EXPECT_TRUE(ws.messages.prompter.log.contains("?Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"));
    EXPECT_EQ(irsaliyeCari, "120.001");
    EXPECT_GT(irsaliyeSatiri, 0);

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
    EXPECT_EQ(erp.text(0, "ACIKLAMA"), QString::number(no));
    EXPECT_EQ(ws.server
                  .query("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :b AND STHAR_FTIRSIP = '6'"
                         " AND STHAR_GCKOD = 'C' AND STHAR_HTUR = 'H' AND STHAR_ACIKLAMA = '120.001'",
                         {{"b", belgeNo}})
                  .integer(0, 0),
              lines);
    // The transferred order has left the list.
    for (int r = 0; r < list->rowCount(); ++r) EXPECT_NE(list->value(r, "siparis_no").toLongLong(), no);
}

// Two office workstations on order 7 of 120.008: A opens it, B deletes a line in its own
// detail, A transfers. The ERP document holds the order as the database has it, and A is told.
TEST(SiparisOnay, AnOrderAnotherWorkstationChangedAfterItWasOpenedGoesToTheErpAsItIsNow) {
    DemoWorkstation ws(core::DemoIstasyon::Ofis);
    ws.messages.prompter.answer = true;
    ws.loginAs("D01", "demo");
    ws.pickFirstCustomer();
    auto office = ws.mainWindow();
    office->FormShow();
    ASSERT_TRUE(office->loggedIn());
    const qint64 no =
        ws.server.query("SELECT siparis_no FROM tb_siparis WHERE cari_kodu = '120.008' AND onaylanmis = 'H'")
            .integer(0, 0);
    ASSERT_GT(no, 0);
    office->action("btnSatisDestek")->trigger();
    auto* list = office->findChild<ui::DataGrid*>("grdSiparisOnay");
    ASSERT_NE(list, nullptr);
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->value(r, "siparis_no").toLongLong() == no) list->setCurrentRow(r);
    ASSERT_EQ(list->value(list->currentRow(), "siparis_no").toLongLong(), no);

    db::Connection& b = ws.server.connection();  // workstation B's own connection
    int shownLines = 0;
    ws.dialogs["FrmSiparisDetay"] = [&](QDialog& d) {
        shownLines = d.findChild<ui::DataGrid*>("grdKalem")->rowCount();
        const db::DataSet lines = erp::siparisKalemleri(b, int(no));
        ASSERT_EQ(erp::satirSil(b, int(no), int(lines.integer(2, "inckeyno"))), erp::Duzeltme::Yapildi);
        d.findChild<QPushButton*>("btnNetsiseAktar")->click();
    };
    ws.dialogs["frmSiparisBirlestirme"] = [](QDialog& d) { d.reject(); };
    ws.messages.prompter.log.clear();
    office->findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_EQ(shownLines, 6);
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(',').toStdString();
    const QStringList log = ws.messages.prompter.log;
    EXPECT_TRUE(
        log.contains("1:Sipariş açıldıktan sonra başka bir kullanıcı tarafından değiştirilmiş; Netsis'e "
                     "siparişin şu anki hali aktarıldı."))
        << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("0:Sipariş hatasız bir şekilde Netsis'e aktarıldı...")) << log.join('\n').toStdString();

    const db::DataSet order = ws.server.query(
        "SELECT onaylanmis, entegre_no, genel_toplam FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(order.text(0, "onaylanmis"), "E");
    const QString belgeNo = order.text(0, "entegre_no");
    const db::DataSet lines = ws.server.query(
        "SELECT stok_kodu, miktar, brutfiyat FROM tb_siparisdetay WHERE siparis_no = :n ORDER BY inckeyno",
        {{"n", no}});
    const db::DataSet erpLines = ws.server.query(
        "SELECT STOK_KODU, STHAR_GCMIK, STHAR_BF FROM TBLSIPATRA WHERE FISNO = :b AND STHAR_FTIRSIP = '6'"
        " ORDER BY STRA_SIPKONT",
        {{"b", belgeNo}});
    ASSERT_EQ(lines.rowCount(), 5);
    ASSERT_EQ(erpLines.rowCount(), lines.rowCount());
    for (int r = 0; r < lines.rowCount(); ++r) {
        EXPECT_EQ(erpLines.text(r, 0), erp::erpStokKodu(lines.text(r, 0)));
        EXPECT_DOUBLE_EQ(erpLines.real(r, 1), lines.real(r, 1));
        EXPECT_DOUBLE_EQ(erpLines.real(r, 2), lines.real(r, 2));
    }
    // The order's totals are those of its five lines, as B's deletion recomputed them.
    double gross = 0;
    for (int r = 0; r < lines.rowCount(); ++r) gross += lines.real(r, 1) * lines.real(r, 2);
    EXPECT_NEAR(ws.server.query("SELECT brut_toplam FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).real(0, 0),
                gross, 1e-6);
    EXPECT_NEAR(
        ws.server.query("SELECT BRUTTUTAR FROM TBLSIPAMAS WHERE FATIRS_NO = :b AND FTIRSIP = '6'", {{"b", belgeNo}})
            .real(0, 0),
        gross, 1e-6);
}

// The office works in an order's detail over the "Sipariş Onay" list: the main window is
// not the active window then, but the program is, so the minute's load tells nothing. Once
// the user has gone to another program, it tells again.
TEST(SiparisOnay, NoAlertWhileTheOfficeWorksInADialogOverTheList) {
    DemoWorkstation ws(core::DemoIstasyon::Ofis);
    ws.pickFirstCustomer();
    auto office = ws.shownAs("D01", "demo");
    ASSERT_TRUE(office->loggedIn());
    office->action("btnSatisDestek")->trigger();
    erp::SiparisOnayTakip& takip = erp::SiparisOnayTakip::of(office->context());
    QStringList alerts;
    takip.uyar = [&alerts](const QString& text, const QString& count) { alerts << text + " (" + count + ")"; };
    takip.ses = false;
    auto applicationEvent = [](QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(qApp, &event);
    };
    applicationEvent(QEvent::ApplicationActivate);

    bool mainWindowActive = true;
    ws.dialogs["FrmSiparisDetay"] = [&](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        mainWindowActive = office->isActiveWindow();
        takip.yenile();
        d.reject();
    };
    auto* list = office->findChild<ui::DataGrid*>("grdSiparisOnay");
    ASSERT_NE(list, nullptr);
    for (int r = list->rowCount() - 1; r >= 0; --r)
        if (list->value(r, "kilitli").toString() == "H") list->setCurrentRow(r);
    office->findChild<QPushButton*>("btnSiparisAc")->click();
    EXPECT_FALSE(mainWindowActive);
    EXPECT_EQ(alerts, QStringList{});

    applicationEvent(QEvent::ApplicationDeactivate);
    takip.yenile();
    EXPECT_EQ(alerts.size(), 1);
}

}  // namespace
