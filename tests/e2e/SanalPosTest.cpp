// The web POS end to end, on the demo payment page served on loopback: a dealer who pays
// first sends his order and lands on the payment page of his request, and no order is
// written; the POS page's own payment tab opens a page for a new request.
#include "DemoWorkstation.h"
#include "EmbeddedFixture.h"
#include "ScopedLocalFiles.h"
#include "app/DemoOdemeSayfasi.h"
#include "core/session/TProgramUser.h"
#include "core/settings/Kurulum.h"
#include "core/settings/TProperties.h"
#include "finance/FaturaQueries.h"
#include "finance/FinanceQueries.h"
#include "finance/TfrmKargoNerede.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"
#include "platform/web/WebView.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Two ways a payment page gets opened are driven here against an HTTP page that the fixture itself
// serves, along with the catalogue tab, which uses the same server. SetUp starts the server and
// writes its address into the settings table before a test body opens a window. A test then
// triggers an action, waits in loaded() for the embedded browser, and compares the page title and
// the list of served paths with the request rows in the database. The last test calls the page
// generator directly and needs neither server nor window.
class SanalPos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pos.listen());
        ws.server.execute("UPDATE tb_ayarlar SET SANALPOS_WEB_ADRESYENI = :u, SANALPOS_EXTERNAL = 0",
                          {{"u", pos.baseUrl().toString()}});
        ws.messages.prompter.answer = true;
    }
    qint64 count(const char* sql) { return ws.server.query(sql).integer(0, 0); }
    // Waits for the browser's page; true when it loaded.
    static bool loaded(web::WebView* browser) {
        // The spy records only signals emitted after it is built, so call this right after the
        // action that starts the load, before anything else runs the event loop. The wait runs
        // that loop for up to 30 seconds.
        QSignalSpy spy(browser, &web::WebView::loadFinished);
        if (spy.isEmpty() && !spy.wait(30000)) return false;
        return spy.last().value(0).toBool();
    }

    // Members are destroyed in reverse order: the window goes first, then the workstation it runs
    // on, and the page server last.
    app::DemoOdemeSayfasi pos;
    DemoWorkstation ws;
    std::unique_ptr<app::TfrmListeMain> w;
};

}  // namespace

TEST_F(SanalPos, ADealerWhoPaysFirstLandsOnThePaymentPageOfHisRequestAndNoOrderIsWritten) {
    // The window on screen, as the user has it: the tabs count as shown when they appear.
    w = ws.shownAs("120.006", "demo");
    ASSERT_TRUE(w->loggedIn());
    // IFNULL makes a missing warning count as an empty one. With a list price above 100, the 50
    // pieces inserted below come to more than 5000 before any discount.
    const db::DataSet stock = ws.server.query(
        "SELECT v.STOK_KODU FROM vw_liste v JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU "
        "WHERE v.LISTE_FIAT > 100 AND v.KAMPANYA = 0 AND IFNULL(s.UYARI, '') = '' ORDER BY v.STOK_KODU LIMIT 1");
    // Clearing the basket first lets the check at the end expect exactly one line.
    ws.server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.006'");
    // The line is inserted already marked (sp_onay 1) and carries the terminal number of the
    // logged-in user, so this has to follow the login.
    ws.server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                      "cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) "
                      "VALUES ('120.006', :s, 50, 'H', '', :t, 0, '120.006', '', 0, 1)",
                      {{"s", stock.text(0, 0)}, {"t", w->user().TerninalNo}});
    w->shell().showPage("tabSepet");
    w->shell().SepetAc();
    const qint64 orders = count("SELECT COUNT(*) FROM tb_siparis");

    w->findChild<QAction*>("actHemenSiparis")->trigger();

    const db::DataSet request =
        ws.server.query("SELECT ODEME_NO, SIPARIS_NOT FROM tb_odemeistek WHERE CARI_KODU = '120.006'");
    ASSERT_EQ(request.rowCount(), 1) << ws.messages.prompter.log.join('\n').toStdString();
    EXPECT_EQ(w->findChild<QStackedWidget*>("pgcAnaSayfa")->currentWidget()->objectName(), "tabSanalPOS");
    auto* browser = w->findChild<web::WebView*>("WebBrowserPos");
    ASSERT_TRUE(browser);
    ASSERT_TRUE(loaded(browser)) << browser->url().toString().toStdString();
    EXPECT_EQ(browser->title(), "Ödeme No " + request.text(0, "ODEME_NO"));
    // One served path means the page was fetched once for this request.
    EXPECT_EQ(pos.servedPaths(), QStringList{"/Home/IndexNewLite"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparis"), orders);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.006'"), 1);

    // Back on the receipts and on the payment tab again: a request of the page's own.
    auto* tabs = w->findChild<QTabWidget*>("pgcSanalPOS");
    // Leaving the payment tab matters: only a change back to it makes the tab appear again, and
    // that showing registers the second request.
    tabs->setCurrentWidget(w->findChild<QWidget*>("tabPosMakbuz"));
    EXPECT_EQ(w->findChild<ui::DataGrid*>("grdPosMakbuz")->rowCount(), 2);
    tabs->setCurrentWidget(w->findChild<QWidget*>("tabPos"));
    // The note singles out the page's own request, since the order's request for the same customer
    // is still in the table.
    const db::DataSet direct = ws.server.query(
        "SELECT ODEME_NO FROM tb_odemeistek WHERE CARI_KODU = '120.006' AND SIPARIS_NOT = 'DIREK POS'");
    ASSERT_EQ(direct.rowCount(), 1);
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(browser->title(), "Ödeme No " + direct.text(0, 0));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparis"), orders);
}

TEST_F(SanalPos, TheCatalogueLoadsOnceWhenFirstShownAndAgainOnRefresh) {
    ws.server.execute("UPDATE tb_ayarlar SET teccat_adres = :u, ISKATALOG = 1, KATALOG_NAME = 'e-Katalog'",
                      {{"u", pos.baseUrl().toString() + "katalog"}});
    w = ws.shownAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    QAction* katalog = w->action("btnKatalog");
    EXPECT_TRUE(katalog->isVisible());
    EXPECT_EQ(katalog->text(), "e-Katalog");

    katalog->trigger();
    auto* browser = w->findChild<web::WebView*>("WebBrowserTeccat");
    ASSERT_TRUE(browser);
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(browser->title(), "e-Katalog");
    w->shell().showPage("tabArama");
    katalog->trigger();
    // Running the event loop gives an unwanted second load the chance to start before the served
    // paths are compared.
    QApplication::processEvents();
    EXPECT_EQ(pos.servedPaths(), QStringList{"/katalog"});

    w->findChild<QPushButton*>("btnTeccatRefresh")->click();
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(pos.servedPaths(), QStringList({"/katalog", "/katalog"}));
}

// "Kargom Nerede" loads the cargo page of the document's last six characters when it shows.
TEST_F(SanalPos, TheCargoTrackingWindowLoadsTheDemoCargoPage) {
    finance::TfrmKargoNerede kargo(
        finance::kargoTakipAddress(pos.baseUrl().toString(), finance::kargoTakipNo("FT26000001234"), "9001"));
    kargo.show();
    ASSERT_TRUE(loaded(&kargo.browser()));
    EXPECT_EQ(QUrlQuery(kargo.browser().url()).queryItemValue("txtSiparisNo"), "001234");
    EXPECT_TRUE(kargo.browser().title().contains("Kargom Nerede")) << kargo.browser().title().toStdString();
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty());
}

TEST(DemoOdemeSayfasi, NamesTheRequestEscapedAndAnswersNothingElse) {
    // The number arrives percent-encoded: %3Cscript%3E7 decodes to a script tag followed by 7, and
    // the page must show it as &lt;script&gt;7.
    const auto [status, body] = app::DemoOdemeSayfasi::page("/Home/IndexNewLite?SiparisOnNo=%3Cscript%3E7");
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.contains("&lt;script&gt;7"));
    EXPECT_FALSE(body.contains("<script>"));
    const auto second = app::DemoOdemeSayfasi::page("/sanalpos3?Tutar=0&KullId=P01&CariKod=120.006&SiparisNo=0");
    EXPECT_EQ(second.first, 200);
    EXPECT_TRUE(second.second.contains("120.006"));
    EXPECT_EQ(app::DemoOdemeSayfasi::page("/etc/passwd").first, 404);
}

// The demo installation's e-document address and the demo data's cargo addresses lead to
// pages of the demo page server, which name what they were asked for, escaped.
TEST(DemoOdemeSayfasi, ServesTheEDocumentAndCargoPagesTheDemoLinksOpen) {
    ScopedLocalFiles folder;
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Musteri));
    const core::TProperties settings;
    const auto served = [](const QUrl& address) {
        EXPECT_EQ(address.host(), "127.0.0.1");
        EXPECT_EQ(address.port(), 8765);
        return app::DemoOdemeSayfasi::page(address.toString(QUrl::FullyEncoded | QUrl::RemoveScheme |
                                                            QUrl::RemoveAuthority));
    };
    const QUrl eBelge = finance::eBelgeAddress(settings.EBelgeUrl, settings.MusteriID, "AB<12>", "EARSIV");
    ASSERT_TRUE(eBelge.isValid()) << settings.EBelgeUrl.toStdString();
    const auto [status, body] = served(eBelge);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.contains("e-Arşiv Fatura"));
    EXPECT_TRUE(body.contains("AB&lt;12&gt;"));

    EmbeddedFixture server;
    const db::DataSet rows = server.query("SELECT KARGOHTML FROM TBLCAHAR WHERE IFNULL(KARGOHTML, '') <> ''");
    ASSERT_GT(rows.rowCount(), 0);
    const QUrl kargo = finance::kargoAddress(rows.text(0, 0));
    ASSERT_TRUE(kargo.isValid()) << rows.text(0, 0).toStdString();
    const auto tracking = served(kargo);
    EXPECT_EQ(tracking.first, 200);
    EXPECT_TRUE(tracking.second.contains(QUrlQuery(kargo).queryItemValue("gonderi").toUtf8()));
}

// The document window's cargo tracking and the return form lead to the demo page server too,
// which names the values it was given.
TEST(DemoOdemeSayfasi, ServesTheCargoTrackingAndReturnPages) {
    ScopedLocalFiles folder;
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Musteri));
    const core::TProperties settings;
    const auto served = [](const QUrl& address) {
        EXPECT_EQ(address.host(), "127.0.0.1");
        EXPECT_EQ(address.port(), 8765);
        return app::DemoOdemeSayfasi::page(address.toString(QUrl::FullyEncoded | QUrl::RemoveScheme |
                                                            QUrl::RemoveAuthority));
    };
    const QUrl kargo =
        finance::kargoTakipAddress(settings.KargoTakipUrl, finance::kargoTakipNo("FT26000001234"), "9001");
    ASSERT_TRUE(kargo.isValid()) << settings.KargoTakipUrl.toStdString();
    const auto tracking = served(kargo);
    EXPECT_EQ(tracking.first, 200);
    EXPECT_TRUE(tracking.second.contains("001234"));
    EXPECT_TRUE(tracking.second.contains("9001"));

    EmbeddedFixture server;
    const QString iadeUrl = server.query("SELECT IADEURL FROM tb_ayarlar").text(0, 0);
    const QUrl iade = finance::iadeAddress(iadeUrl, 17);
    ASSERT_TRUE(iade.isValid()) << iadeUrl.toStdString();
    const auto form = served(iade);
    EXPECT_EQ(form.first, 200);
    EXPECT_TRUE(form.second.contains("17"));
}

// The port is a whole number the address can carry; anything else is refused, never cut down
// to another port (70000 is not 4464).
TEST(DemoOdemeSayfasi, TakesOnlyAPortBetweenOneAnd65535) {
    const struct {
        const char* text;
        std::optional<quint16> port;
    } cases[] = {
        {"8765", 8765}, {"1", 1},        {"65535", 65535},  {"0", std::nullopt},   {"65536", std::nullopt},
        {"70000", std::nullopt},  {"-1", std::nullopt}, {"+80", std::nullopt}, {" 80", std::nullopt},
        {"80x", std::nullopt},    {"", std::nullopt},   {"4294967296", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(app::DemoOdemeSayfasi::portNumarasi(c.text), c.port) << c.text;

    QProcess demo;
    demo.start(TESVIRA_ODEME_DEMO, {"70000"});
    ASSERT_TRUE(demo.waitForFinished(10000));
    EXPECT_EQ(demo.exitCode(), 1);
    const QString err = QString::fromUtf8(demo.readAllStandardError());
    EXPECT_TRUE(err.contains("70000") && err.contains("1 ile 65535")) << err.toStdString();
    EXPECT_TRUE(demo.readAllStandardOutput().isEmpty());
}

// A connection whose request head does not arrive in time is closed; a whole request in time
// is answered as ever.
TEST(DemoOdemeSayfasi, ClosesAConnectionWhoseRequestDoesNotCompleteInTime) {
    app::DemoOdemeSayfasi pos;
    pos.setRequestTimeout(300);
    ASSERT_TRUE(pos.listen());
    const struct {
        const char* what;
        QByteArray sent;
        bool answered;
    } cases[] = {
        {"half a request head", "GET /katalog HTTP/1.1\r\nHost: 127.0.0.1\r\n", false},
        {"nothing at all", "", false},
        {"a whole request", "GET /katalog HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, pos.baseUrl().port());
        ASSERT_TRUE(client.waitForConnected(5000));
        if (!c.sent.isEmpty()) client.write(c.sent);
        QSignalSpy closed(&client, &QTcpSocket::disconnected);
        ASSERT_TRUE(closed.wait(10000));
        const QByteArray reply = client.readAll();
        EXPECT_EQ(reply.startsWith("HTTP/1.1 200 OK"), c.answered) << reply.left(40).toStdString();
    }
    EXPECT_EQ(pos.servedPaths(), QStringList{"/katalog"});
}

TEST_F(SanalPos, TheCataloguePageOpensADemoCatalogueAndRefusesAFileAddress) {
    ws.server.execute("UPDATE tb_katalog SET katalogadres = :u WHERE sira = 1",
                      {{"u", pos.baseUrl().toString() + "katalog"}});
    w = ws.shownAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    w->action("btnKataloglar")->trigger();
    auto* list = w->findChild<ui::DataGrid*>("grdKatalog");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 3);
    auto* browser = w->findChild<web::WebView*>("WebBrowserKatalog");
    ASSERT_TRUE(browser);
    emit list->view()->doubleClicked(list->model()->index(2, 0));  // the file: one
    EXPECT_EQ(ws.messages.prompter.log.last(), "2:Hata : Katalog adresi açılamadı");
    EXPECT_FALSE(browser->hasEngine());
    emit list->view()->doubleClicked(list->model()->index(0, 0));
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(pos.servedPaths(), QStringList{"/katalog"});
}
