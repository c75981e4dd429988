// The ERP documents end to end on the demo database: a dealer opens an invoice from his
// statement, prints it and reaches its e-document page; a representative opens a pending
// dispatch note; Ctrl+W in the search grid lists the movements of a stock the dealer bought;
// each visit of "İade" opens the demo return form for a new request.
#include "DemoWorkstation.h"
#include "app/DemoOdemeSayfasi.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrlQuery>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Receives what would go to the system browser.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser() {
        for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~Browser() override {
        for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

int rowOf(const ui::DataGrid* grid, const char* field, const QString& value) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, QString::fromLatin1(field)).toString() == value) return r;
    return -1;
}

}  // namespace

TEST(Fatura, DealerOpensAStatementInvoiceSeesItsLinesPrintsItAndReachesItsEDocument) {
    DemoWorkstation ws;
    Browser browser;
    const db::DataSet invoice = ws.server.query(
        "SELECT h.BELGE_NO, h.EBELGE_UUID, f.FATKALEM_ADEDI, f.GENELTOPLAM FROM TBLCAHAR h JOIN TBLFATUIRS f "
        "ON f.FATIRS_NO = h.BELGE_NO AND f.CARI_KODU = h.CARI_KOD AND f.FTIRSIP = '1' "
        "WHERE h.CARI_KOD = '120.001' AND IFNULL(h.EBELGE_UUID, '') <> '' ORDER BY h.TARIH LIMIT 1");
    ASSERT_EQ(invoice.rowCount(), 1);
    const QString no = invoice.text(0, "BELGE_NO");

    auto w = ws.shownAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    w->action("btnFinans")->trigger();
    QApplication::processEvents();
    w->findChild<QPushButton*>("btnCariHesap")->click();
    auto* statement = w->findChild<ui::DataGrid*>("grdCariHareket");
    const int row = rowOf(statement, "BELGE_NO", no);
    ASSERT_GE(row, 0);

    int lines = -1;
    QString numara, previewTitle;
    ws.dialogs["frmReportPreview"] = [&previewTitle](QDialog& d) {
        previewTitle = d.windowTitle();
        d.reject();
    };
    ws.dialogs["FrmFaturaDetay"] = [&](QDialog& d) {
        ASSERT_NE(d.findChild<QLineEdit*>("edtNumara"), nullptr);
        lines = d.findChild<ui::DataGrid*>("grdFaturaDetay")->rowCount();
        numara = d.findChild<QLineEdit*>("edtNumara")->text();
        d.findChild<QPushButton*>("btnBasimYap")->click();
        auto* eBelge = d.findChild<QPushButton*>("btnEBelgeGetir");
        EXPECT_FALSE(eBelge->isHidden());
        eBelge->click();
        d.accept();
    };
    QTableView* view = statement->view();
    emit view->doubleClicked(view->model()->index(row, 0));

    EXPECT_EQ(lines, invoice.integer(0, "FATKALEM_ADEDI"));
    EXPECT_GT(lines, 0);
    EXPECT_EQ(numara, no);
    EXPECT_EQ(previewTitle, "Fatura");
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl page = browser.opened.first();
    EXPECT_EQ(page.host(), "127.0.0.1");
    const auto [status, body] =
        app::DemoOdemeSayfasi::page(page.toString(QUrl::FullyEncoded | QUrl::RemoveScheme | QUrl::RemoveAuthority));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(QString::fromUtf8(body).contains(invoice.text(0, "EBELGE_UUID"))) << body.toStdString();
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(",").toStdString();
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty()) << ws.messages.prompter.log.join("\n").toStdString();
}

TEST(Fatura, RepresentativeListsHisPendingDispatchNotesAndOpensOne) {
    DemoWorkstation ws(core::DemoIstasyon::Plasiyer);
    ws.pickFirstCustomer();
    auto w = ws.shownAs("P01", "demo");
    ASSERT_TRUE(w->loggedIn()) << ws.messages.prompter.log.join("\n").toStdString()
                               << ws.unanswered.join(",").toStdString();
    w->action("btnPlasiyer")->trigger();
    QApplication::processEvents();
    auto* tabs = w->findChild<QTabWidget*>("pgcPlasiyer");
    ASSERT_NE(tabs, nullptr);
    QWidget* tab = tabs->findChild<QWidget*>("tabPendingDispatches");
    ASSERT_NE(tab, nullptr);
    tabs->setCurrentWidget(tab);
    QApplication::processEvents();
    tab->findChild<QPushButton*>("btnIrsaliyeYenile")->click();
    auto* grid = tab->findChild<ui::DataGrid*>("grdPendingDispatches");
    const db::DataSet expected = ws.server.query(
        "SELECT f.FATIRS_NO FROM TBLFATUIRS f JOIN TB_CARISABIT c ON c.CARI_KOD = f.CARI_KODU "
        "WHERE f.FTIRSIP = '3' AND c.PLASIYER_KODU = 'P01' AND NOT EXISTS (SELECT 1 FROM TBLFATUIRS i "
        "WHERE i.FTIRSIP = '1' AND i.FATIRS_NO = f.FATIRS_NO AND i.CARI_KODU = f.CARI_KODU)");
    ASSERT_GT(expected.rowCount(), 1);
    EXPECT_EQ(grid->rowCount(), expected.rowCount());
    const int row = rowOf(grid, "FATIRS_NO", "IRS2612000011");
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid->value(row, "CARI_KODU").toString(), "120.011");

    int lines = -1;
    QString cari;
    ws.dialogs["FrmFaturaDetay"] = [&](QDialog& d) {
        ASSERT_NE(d.findChild<QLineEdit*>("edtCariKod"), nullptr);
        lines = d.findChild<ui::DataGrid*>("grdFaturaDetay")->rowCount();
        cari = d.findChild<QLineEdit*>("edtCariKod")->text();
        EXPECT_TRUE(d.findChild<QPushButton*>("btnEBelgeGetir")->isHidden());
        d.accept();
    };
    grid->setCurrentRow(row);
    emit grid->rowActivated(row);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(cari, "120.011");
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(",").toStdString();
}

TEST(Fatura, CtrlWInTheSearchGridListsTheMovementsOfTheStockForEitherAccountOfTheGroup) {
    DemoWorkstation ws;
    const QString stok = ws.server.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ONCEKI_KOD LIKE 'ESK-%'").text(0, 0);
    ASSERT_FALSE(stok.isEmpty());
    const auto sales = [&ws, &stok](const char* cari) {
        return ws.server
            .query(
                "SELECT COUNT(*) FROM TBLSTHAR WHERE STOK_KODU = :s AND STHAR_ACIKLAMA = :c "
                "AND strftime('%Y', STHAR_TARIH) = (SELECT MAX(YIL) FROM TB_STOKTABLO)",
                {{"s", stok}, {"c", QString::fromLatin1(cari)}})
            .integer(0, 0);
    };
    ASSERT_GT(sales("120.001"), 0);
    ASSERT_GT(sales("120.002"), 0);

    auto w = ws.shownAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    auto* grid = w->findChild<ui::DataGrid*>("grdAramaView");
    auto* menuItem = w->findChild<QAction*>("itemCustomerStockMovements");
    ASSERT_NE(menuItem, nullptr);
    EXPECT_FALSE(menuItem->isEnabled()) << "nothing found yet";
    EXPECT_FALSE(w->findChild<QAction*>("itemStockMovements")->isEnabled());
    w->findChild<QLineEdit*>("edtHizliArama")->setText(stok);
    w->findChild<QPushButton*>("btnBul")->click();
    const int row = rowOf(grid, "stok_kodu", stok);
    ASSERT_GE(row, 0);
    grid->setCurrentRow(row);
    EXPECT_TRUE(menuItem->isEnabled());
    EXPECT_FALSE(w->findChild<QAction*>("itemStockMovements")->isEnabled()) << "hidden, so not enabled";

    int first = -1, second = -1;
    QStringList picks;
    ws.dialogs["frmStokHareket"] = [&](QDialog& d) {
        auto* movements = d.findChild<ui::DataGrid*>("grdStokHareket");
        first = movements->rowCount();
        auto* cari = d.findChild<QComboBox*>("cmbCariKodu");
        for (int i = 0; i < cari->count(); ++i) picks << cari->itemText(i);
        const int other = cari->findText("120.002");
        if (other >= 0) {
            cari->setCurrentIndex(other);
            QApplication::processEvents();
            second = movements->rowCount();
        }
        d.accept();
    };
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(first, sales("120.001"));
    EXPECT_TRUE(picks.contains("120.001") && picks.contains("120.002")) << picks.join(",").toStdString();
    EXPECT_EQ(second, sales("120.002"));
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(",").toStdString();
}

TEST(Fatura, EachVisitOfTheReturnPageRegistersARequestAndOpensTheDemoReturnForm) {
    DemoWorkstation ws;
    Browser browser;
    const auto requests = [&ws] {
        return ws.server.query("SELECT COUNT(*) FROM tb_iadeistek WHERE CARI_KODU = '120.001'").integer(0, 0);
    };
    const qint64 before = requests();
    auto w = ws.shownAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        w->action("btnFinans")->trigger();
        QApplication::processEvents();
        w->action("btnIade")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(w->currentPage(), "TabIade");
        EXPECT_EQ(requests(), before + visit);
        ASSERT_EQ(browser.opened.size(), visit);
        const QUrl page = browser.opened.last();
        const QString number =
            ws.server.query("SELECT MAX(IADE_NO) FROM tb_iadeistek WHERE CARI_KODU = '120.001'").text(0, 0);
        EXPECT_EQ(QUrlQuery(page).queryItemValue("iadegirisid"), number);
        const auto [status, body] =
            app::DemoOdemeSayfasi::page(page.toString(QUrl::FullyEncoded | QUrl::RemoveScheme | QUrl::RemoveAuthority));
        EXPECT_EQ(status, 200);
        EXPECT_TRUE(QString::fromUtf8(body).contains("İade " + number)) << body.toStdString();
    }
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty()) << ws.messages.prompter.log.join("\n").toStdString();
}

#include "FaturaTest.moc"
