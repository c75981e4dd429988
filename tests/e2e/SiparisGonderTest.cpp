// "Sipariş Gönder" on the basket page: a dealer sends the marked line of his basket as an
// order; a customer who pays first is sent to the web POS instead, and no order is written.
#include "DemoWorkstation.h"
#include "SiparisAdimlari.h"
#include "core/errors/HataYakalayici.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"
#include "platform/web/WebView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Sending an order is checked through its three outcomes: it is written, it is diverted to
// payment, or it fails halfway. The fixture logs a customer in, fills his basket with two stocks
// and marks the first; each test then triggers the send action and compares orders, basket, note
// and message log with their state before. The note tells the outcomes apart on screen, as it is
// emptied only after a written order.
const QString kNote = "Öğleden önce teslim";

// The codes come back sorted, the same order in which twoStocks picks them, so the result can be
// compared directly with the list from fillBasket.
QStringList basketOf(EmbeddedFixture& server, const QString& cari) {
    QStringList out;
    const db::DataSet d = server.query("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = :c ORDER BY stok_kodu",
                                       {{"c", cari}});
    for (int r = 0; r < d.rowCount(); ++r) out << d.text(r, 0);
    return out;
}

// A customer logged in with two lines of his own in the basket, the first one marked.
class SiparisGonder : public ::testing::Test {
protected:
    // The answer to questions is set before the window starts. The basket is filled only after the
    // login, because fillBasket takes the customer code from the logged-in user. A failed
    // assertion here returns from start() alone, not from the calling test.
    void start(const QString& code) {
        ws.messages.prompter.answer = true;  // freight and branch questions
        w = ws.startedAs(code, "demo");
        ASSERT_TRUE(w->loggedIn());
        stocks = fillBasket(ws, *w, twoStocks(ws.server), kNote);
    }
    // "Sipariş Gönder" on the basket page.
    void send() { w->findChild<QAction*>("actHemenSiparis")->trigger(); }
    QString note() const { return w->findChild<QLineEdit*>("edtNot")->text(); }

    // The window is declared after the workstation and so is destroyed before it.
    DemoWorkstation ws;
    std::unique_ptr<app::TfrmListeMain> w;
    QStringList stocks;
};

}  // namespace

TEST_F(SiparisGonder, DealerSendsTheMarkedLineAndKeepsTheOtherInHisBasket) {
    start("120.001");
    ASSERT_EQ(basketOf(ws.server, "120.001"), stocks) << ws.unanswered.join(',').toStdString();

    // The answer to the shipping dialog must be in place before send() opens it.
    chooseFirstShippingMethod(ws);
    send();

    // Only orders with onaylanmis 'H' are counted, so the assertion on one row means the order
    // just sent.
    const db::DataSet orders = ws.server.query(
        "SELECT siparis_no, SEVKFIRMA, SEVKTIPI, SUBE_KODU, DEPO_KODU, siparis_not, genel_toplam FROM tb_siparis "
        "WHERE cari_kodu = '120.001' AND onaylanmis = 'H'");
    ASSERT_EQ(orders.rowCount(), 1) << ws.messages.prompter.log.join('\n').toStdString();
    EXPECT_EQ(orders.text(0, "SEVKFIRMA"), "KARGO");
    EXPECT_EQ(orders.text(0, "SEVKTIPI"), "BVAR");
    EXPECT_EQ(orders.text(0, "SUBE_KODU"), "1");
    EXPECT_EQ(orders.integer(0, "DEPO_KODU"), 10);
    EXPECT_EQ(orders.text(0, "siparis_not"), kNote);
    const db::DataSet lines = ws.server.query("SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no = :n",
                                              {{"n", orders.integer(0, "siparis_no")}});
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.text(0, 0), stocks[0]);
    // The marked line moved to the order; the unmarked one stays.
    EXPECT_EQ(basketOf(ws.server, "120.001"), QStringList{stocks[1]});
    EXPECT_EQ(w->findChild<ui::DataGrid*>("grdSepetView")->rowCount(), 1);  // shown again
    EXPECT_TRUE(note().isEmpty());
    EXPECT_TRUE(ws.messages.prompter.log.contains("?Sipariş Merkez Depo geçilecek eminmisiniz?"));
    EXPECT_EQ(ws.messages.prompter.log.last(), "0:Sipariş Başarıyla Kaydedildi");
}

TEST_F(SiparisGonder, CustomerWhoPaysFirstIsSentToThePaymentPageAndNoOrderIsWritten) {
    start("120.006");
    const qint64 orders = ws.server.query("SELECT COUNT(*) FROM tb_siparis").integer(0, 0);

    send();

    // An aggregate query returns one row even when nothing matches, so the count column is what
    // proves that a single request exists.
    const db::DataSet request = ws.server.query("SELECT MAX(ODEME_NO), COUNT(*) FROM tb_odemeistek WHERE CARI_KODU = '120.006'");
    ASSERT_EQ(request.integer(0, 1), 1) << ws.messages.prompter.log.join('\n').toStdString();
    const QString address = "http://127.0.0.1:8765/Home/IndexNewLite?SiparisOnNo=" + request.text(0, 0);
    EXPECT_EQ(w->findChild<QStackedWidget*>("pgcAnaSayfa")->currentWidget()->objectName(), "tabSanalPOS");
    auto* tabs = w->findChild<QTabWidget*>("pgcSanalPOS");
    ASSERT_TRUE(tabs);
    QWidget* tabPos = tabs->currentWidget();
    EXPECT_EQ(tabPos->objectName(), "tabPos");
    // The order's request is the only one: the tab's showing did not register its own.
    EXPECT_FALSE(tabPos->property("siparistenAcildi").toBool());
    auto* browser = tabPos->findChild<web::WebView*>("WebBrowserPos");
    ASSERT_TRUE(browser);
    // Only the start is compared, which leaves room for further parameters after the request
    // number.
    EXPECT_TRUE(browser->url().toString().startsWith(address)) << browser->url().toString().toStdString();
    EXPECT_EQ(ws.messages.prompter.log.last(), "0:Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
    EXPECT_FALSE(ws.messages.prompter.log.contains("0:Sipariş Başarıyla Kaydedildi"));
    EXPECT_EQ(ws.server.query("SELECT COUNT(*) FROM tb_siparis").integer(0, 0), orders);
    // Both lines and the note stay, since nothing has been ordered yet.
    EXPECT_EQ(basketOf(ws.server, "120.006"), stocks);
    EXPECT_EQ(note(), kNote);
}

TEST_F(SiparisGonder, AFailureInsideTheOrderLeavesTheBasketTheNoteAndTheOrdersAsTheyWere) {
    start("120.001");
    chooseFirstShippingMethod(ws);
    const QString counts = "SELECT (SELECT COUNT(*) FROM tb_siparis), (SELECT COUNT(*) FROM tb_siparisdetay)";
    const db::DataSet before = ws.server.query(counts);
    // The lines fail after the header has been written.
    ws.server.execute("CREATE TRIGGER TR_TEST_DOLU BEFORE INSERT ON tb_siparisdetay "
                      "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");

    send();

    // The reason is told and kept in the error log.
    EXPECT_EQ(ws.messages.prompter.log.last(), "1:Sipariş Kaydedilemedi\nHata : disk dolu");
    QFile log(core::HataYakalayici::logDosyasi());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("disk dolu"));
    const db::DataSet after = ws.server.query(counts);
    EXPECT_EQ(after.integer(0, 0), before.integer(0, 0));
    EXPECT_EQ(after.integer(0, 1), before.integer(0, 1));
    EXPECT_EQ(basketOf(ws.server, "120.001"), stocks);
    EXPECT_EQ(ws.server.query("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001' AND sp_onay = 1").integer(0, 0), 1);
    EXPECT_EQ(note(), kNote);
}
