// Order lines in the ERP delivered with one dispatch note: the office from a shipping
// request on the sales-support page, a representative from "Müşteri Sipariş Bakiyeleri"
// for all open lines of a customer; the ERP tables, the stock and the requests show it.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Selects every listed line, leaves the print off and makes the note.
void allLinesIntoANote(QDialog& d, int& listed) {
    d.findChild<QCheckBox*>("chkBasim")->setChecked(false);
    auto* grid = d.findChild<ui::DataGrid*>("grdSiparisBirlestirme");
    listed = grid->rowCount();
    grid->view()->selectAll();
    d.findChild<QPushButton*>("btnIrsaliyeOlustur")->click();
    d.reject();
}

}  // namespace

TEST(SiparisBirlestirme, OfficeShipsARequestedLineWithADispatchNote) {
    DemoWorkstation ws(core::DemoIstasyon::Ofis);
    ws.loginAs("D01", "demo");
    ws.pickFirstCustomer();
    ws.messages.prompter.answer = true;
    int listed = 0;
    bool ticked = false;
    ws.dialogs["frmSiparisBirlestirme"] = [&](QDialog& d) {
        ticked = d.findChild<QCheckBox*>("chkSiparisBakiyeIslem")->isChecked();
        allLinesIntoANote(d, listed);
    };
    const db::DataSet line = ws.server.query(
        "SELECT STHAR_GCMIK - FIRMA_DOVTUT AS KALAN, FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = 'SIP000000000301'"
        " AND STRA_SIPKONT = 2");
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    w->action("btnSatisDestek")->trigger();
    w->findChild<QPushButton*>("btnBakiyeIslem")->click();
    auto* requests = w->findChild<ui::DataGrid*>("grdSiparisBakiyeIslem");
    int sevk = -1;
    for (int r = 0; r < requests->rowCount(); ++r)
        if (requests->value(r, "islem").toString() == "SEVK" && requests->value(r, "cari_kod").toString() == "120.002")
            sevk = r;
    ASSERT_GE(sevk, 0);
    emit requests->rowActivated(sevk);

    EXPECT_TRUE(ticked);
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(ws.messages.prompter.log.contains("?Sipariş irsaliyeleştirilecek. Eminmisiniz"));
    EXPECT_TRUE(ws.messages.prompter.log.contains("0:Sipariş hatasız bir şekilde irsaliyeye çevrildi..."))
        << qPrintable(ws.messages.prompter.log.join('\n'));
    const db::DataSet notes =
        ws.server.query("SELECT FATIRS_NO, CARI_KODU FROM TBLFATUIRS WHERE FTIRSIP = '3' AND KOD1 IS NOT 'B2B'");
    ASSERT_EQ(notes.rowCount(), 1);
    EXPECT_EQ(notes.text(0, "CARI_KODU"), "120.002");
    const db::DataSet moved = ws.server.query(
        "SELECT STHAR_SIPNUM, STRA_SIPKONT, STHAR_GCMIK FROM TBLSTHAR WHERE FISNO = :f", {{"f", notes.text(0, 0)}});
    ASSERT_EQ(moved.rowCount(), 1);
    EXPECT_EQ(moved.text(0, "STHAR_SIPNUM"), "SIP000000000301");
    EXPECT_EQ(moved.integer(0, "STRA_SIPKONT"), 2);
    EXPECT_DOUBLE_EQ(moved.real(0, "STHAR_GCMIK"), line.real(0, "KALAN"));
    EXPECT_DOUBLE_EQ(
        ws.server.query("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = 'SIP000000000301' AND STRA_SIPKONT = 2")
            .real(0, 0),
        line.real(0, "FIRMA_DOVTUT") + line.real(0, "KALAN"));
    EXPECT_EQ(ws.server.query("SELECT durum FROM tb_siparisbakiyeislem WHERE islem = 'SEVK'").text(0, 0), "K");
    // The list was read again: the request is gone from it.
    for (int r = 0; r < requests->rowCount(); ++r) EXPECT_NE(requests->value(r, "islem").toString(), "SEVK");
}

TEST(SiparisBirlestirme, RepresentativeDeliversAllOpenLinesOfACustomer) {
    DemoWorkstation ws(core::DemoIstasyon::Plasiyer);
    ws.pickFirstCustomer();
    ws.loginAs("P01", "demo");
    ws.messages.prompter.answer = true;
    int listed = 0;
    ws.dialogs["frmSiparisBirlestirme"] = [&](QDialog& d) {
        auto* cari = d.findChild<QLineEdit*>("edtCariKodu");
        cari->setText("120.010");
        d.findChild<QPushButton*>("btnStokGetir")->click();
        allLinesIntoANote(d, listed);
    };
    const int uygulama =
        int(ws.server.query("SELECT MAX(siparis_no) FROM tb_siparis WHERE cari_kodu = '120.010'").integer(0, 0));
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn()) << ws.unanswered.join(',').toStdString();
    w->action("btnPlasiyer")->trigger();
    QApplication::processEvents();
    auto* button = w->findChild<QPushButton*>("btnSiparisIrsaliyelestirme");
    ASSERT_NE(button, nullptr);
    button->click();

    EXPECT_EQ(listed, 5);
    EXPECT_TRUE(ws.messages.prompter.log.contains("0:Sipariş hatasız bir şekilde irsaliyeye çevrildi..."))
        << qPrintable(ws.messages.prompter.log.join('\n'));
    const db::DataSet notes =
        ws.server.query("SELECT FATIRS_NO FROM TBLFATUIRS WHERE CARI_KODU = '120.010' AND FTIRSIP = '3'");
    ASSERT_EQ(notes.rowCount(), 1);
    // The line without stock stays out; each line keeps its own order and order line.
    const db::DataSet moved = ws.server.query(
        "SELECT h.STHAR_SIPNUM, h.STRA_SIPKONT, h.STOK_KODU, t.STOK_KODU AS SIPARIS_STOK FROM TBLSTHAR h"
        " JOIN TBLSIPATRA t ON t.FISNO = h.STHAR_SIPNUM AND t.STRA_SIPKONT = h.STRA_SIPKONT"
        " WHERE h.FISNO = :f ORDER BY h.SIRA",
        {{"f", notes.text(0, 0)}});
    ASSERT_EQ(moved.rowCount(), 4);
    QStringList orders;
    for (int r = 0; r < moved.rowCount(); ++r) {
        EXPECT_EQ(moved.text(r, "STOK_KODU"), moved.text(r, "SIPARIS_STOK")) << r;
        orders << moved.text(r, "STHAR_SIPNUM") + "/" + moved.text(r, "STRA_SIPKONT");
    }
    orders.sort();
    EXPECT_EQ(orders,
              (QStringList{"B2B000000000311/1", "B2B000000000311/2", "SIP000000000312/1", "SIP000000000312/2"}));
    // The application's copy keeps only the stock that was not delivered.
    EXPECT_EQ(
        ws.server.query("SELECT COUNT(*) FROM tb_siparis_temp WHERE siparis_no = :n", {{"n", uygulama}}).integer(0, 0),
        1);
}
