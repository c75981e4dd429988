// Pictures, complements, OEM numbers and the ready lists as the users meet them: the dealer
// from the search and the stock page, the office grouping equivalents, the representative
// ordering an unmoved stock for his customer.
#include "DemoWorkstation.h"
#include "core/session/TProgramUser.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"
#include "stock/TfrmResim.h"
#include "stock/TfrmStokMuadil.h"
#include "stock/TfrmTamamlayiciUrun.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

ui::DataGrid* search(app::TfrmListeMain& w, const QString& text) {
    w.findChild<QLineEdit*>("edtHizliArama")->setText(text);
    w.findChild<QPushButton*>("btnBul")->click();
    return w.findChild<ui::DataGrid*>("grdAramaView");
}

int rowOf(ui::DataGrid* grid, const QString& kod) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, "stok_kodu").toString() == kod) return r;
    return -1;
}

void addOne(DemoWorkstation& ws) {
    ws.dialogs["frmSiparisEkle"] = [](QDialog& d) {
        auto* miktar = d.findChild<ui::NumberBox*>("numMiktar");
        miktar->setValue(std::max(1.0, miktar->value()));
        d.findChild<QPushButton*>("btnSepeteEkle")->click();
    };
}

}  // namespace

TEST(StokEkleri, DealerSeesPicturesRunsAKitReadsOemNumbersAndOrdersAnArrival) {
    DemoWorkstation ws;
    ws.server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.001'");
    auto w = ws.shownAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    const QString uc = ws.server.query("SELECT KOD FROM TBLEVRAK GROUP BY KOD HAVING COUNT(*) = 3").text(0, 0);
    ASSERT_FALSE(uc.isEmpty());

    ui::DataGrid* grid = search(*w, uc.left(4));
    const int row = rowOf(grid, uc);
    ASSERT_GE(row, 0);
    ASSERT_LT(row, grid->rowCount() - 1);
    grid->setCurrentRow(row);
    QStringList pages;
    ws.dialogs["frmResim"] = [&](QDialog& d) {
        auto& resim = static_cast<stock::TfrmResim&>(d);
        resim.load();
        for (int i = 0; i < resim.pages()->count(); ++i) pages << resim.pages()->tabText(i);
        resim.btnIleriClick();
        d.accept();
    };
    w->findChild<QAction*>("itemShowPicture")->trigger();
    EXPECT_EQ(pages, QStringList({"Resim 1", "Resim 2", "Resim 3"}));
    EXPECT_EQ(grid->currentRow(), row + 1);  // "İleri" moved the result's row

    // The OEM numbers of the current row.
    grid->setCurrentRow(row);
    auto* tabs = w->findChild<QWidget*>("tabOemNumbers")->parentWidget()->parentWidget();
    static_cast<QTabWidget*>(tabs)->setCurrentWidget(w->findChild<QWidget*>("tabOemNumbers"));
    EXPECT_FALSE(w->findChild<QPlainTextEdit*>("memOem")->toPlainText().isEmpty());
    static_cast<QTabWidget*>(tabs)->setCurrentWidget(w->findChild<QWidget*>("tabStokListesi"));

    // A kit through "T": the result becomes the group's members.
    const db::DataSet uye = ws.server.query(
        "SELECT d.stok_kodu, (SELECT COUNT(*) FROM tb_tamamlayici_urundetay e WHERE e.tamamlayici_id = "
        "d.tamamlayici_id) "
        "FROM tb_tamamlayici_urundetay d WHERE (SELECT COUNT(*) FROM tb_tamamlayici_urundetay t "
        "WHERE t.stok_kodu = d.stok_kodu) = 1 ORDER BY d.detay_id LIMIT 1");
    ASSERT_EQ(uye.rowCount(), 1);
    grid = search(*w, uye.text(0, 0));
    const int kit = rowOf(grid, uye.text(0, 0));
    ASSERT_GE(kit, 0);
    ws.dialogs["frmTamamlayiciUrun"] = [](QDialog& d) {
        static_cast<stock::TfrmTamamlayiciUrun&>(d).grdTamamlayiciDblClick(0);
    };
    emit grid->view()->doubleClicked(grid->model()->index(kit, grid->model()->columnOf("grdAramaViewtamamlayici")));
    EXPECT_EQ(grid->rowCount(), uye.integer(0, 1));
    EXPECT_GE(rowOf(grid, uye.text(0, 0)), 0);

    // "Stok": today's arrivals, one put into the basket with Enter.
    w->action("btnStok")->trigger();
    auto* bugun = w->findChild<ui::DataGrid*>("grdBugunView");
    ASSERT_NE(bugun, nullptr);
    ASSERT_EQ(bugun->rowCount(), 3);
    EXPECT_GT(w->findChild<ui::DataGrid*>("grdEnCokSatanView")->rowCount(), 0);
    addOne(ws);
    bugun->setCurrentRow(0);
    QTest::keyClick(bugun->view(), Qt::Key_Return);
    EXPECT_EQ(ws.server
                  .query("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001' AND stok_kodu = :s",
                         {{"s", bugun->value(0, "stok_kodu")}})
                  .integer(0, 0),
              1)
        << ws.unanswered.join(',').toStdString();
}

TEST(StokEkleri, OfficeJoinsTwoStocksAndTheNextSearchShowsThemAsEquivalents) {
    DemoWorkstation ws(core::DemoIstasyon::Ofis);
    const db::DataSet two = ws.server.query(
        "SELECT STOK_KODU, MUADILID FROM TB_STOKSABIT WHERE STOK_KODU LIKE 'ALT%' ORDER BY rowid LIMIT 2");
    ASSERT_EQ(two.rowCount(), 2);
    ws.server.execute("UPDATE TB_STOKSABIT SET MUADILID = 0 WHERE STOK_KODU = :k", {{"k", two.text(0, 0)}});
    ws.loginAs("D01", "demo");
    ws.pickFirstCustomer();
    ws.messages.prompter.answer = true;
    ws.dialogs["frmStokMuadil"] = [&](QDialog& d) {
        d.findChild<QLineEdit*>("edtHizliArama")->setText("ALT");
        d.findChild<QPushButton*>("btnBul")->click();
        auto& frm = static_cast<stock::TfrmStokMuadil&>(d);
        QItemSelectionModel* selection = frm.grid()->view()->selectionModel();
        for (int r = 0; r < frm.grid()->rowCount(); ++r)
            for (int k = 0; k < 2; ++k)
                if (frm.grid()->value(r, "STOK_KODU") == two.value(k, 0))
                    selection->select(frm.grid()->model()->index(r, 1),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        frm.itemMuadilYapClick();
        d.accept();
    };
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    w->action("btnSatisDestek")->trigger();
    auto* button = w->findChild<QPushButton*>("btnMuadilTanimlama");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(w->findChild<QPushButton*>("btnSiparisKapatma"), nullptr);  // the closing stays
    EXPECT_NE(w->findChild<QPushButton*>("btnTamamlayiciTanimlama"), nullptr);
    button->click();
    EXPECT_EQ(ws.messages.prompter.log.last(), "0:Seçilen stoklar muadil yapıldı..");
    const db::DataSet now = ws.server.query("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU IN (:a, :b)",
                                            {{"a", two.value(0, 0)}, {"b", two.value(1, 0)}});
    ASSERT_EQ(now.rowCount(), 2);
    EXPECT_GT(now.integer(0, 0), 0);
    EXPECT_EQ(now.integer(0, 0), now.integer(1, 0));
    EXPECT_NE(now.integer(0, 0), two.integer(1, 1));

    // The next search (for the customer picked): the first stock now has an equivalent, and
    // its equivalents are the two.
    ui::DataGrid* grid = search(*w, two.text(0, 0));
    const int row = rowOf(grid, two.text(0, 0));
    ASSERT_GE(row, 0);
    EXPECT_GT(grid->value(row, "muadil").toInt(), 0);
    grid->setCurrentRow(row);
    w->findChild<QAction*>("itemShowEquivalents")->trigger();
    QStringList found;
    for (int r = 0; r < grid->rowCount(); ++r) found << grid->value(r, "stok_kodu").toString();
    found.sort();
    QStringList expected{two.text(0, 0), two.text(1, 0)};
    expected.sort();
    EXPECT_EQ(found, expected);
}

TEST(StokEkleri, RepresentativeOrdersAnUnmovedStockForHisCustomer) {
    DemoWorkstation ws(core::DemoIstasyon::Plasiyer);
    ws.loginAs("P01", "demo");
    ws.pickFirstCustomer();
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    const QString cari = w->user().CariKodu;
    ASSERT_FALSE(cari.isEmpty());
    ws.server.execute("DELETE FROM tb_sepet WHERE cari_kodu = :c", {{"c", cari}});
    w->action("btnPlasiyer")->trigger();
    auto* tab = w->findChild<QWidget*>("tabIdleStock");
    ASSERT_NE(tab, nullptr);
    static_cast<QTabWidget*>(tab->parentWidget()->parentWidget())->setCurrentWidget(tab);
    auto* list = w->findChild<ui::DataGrid*>("grdHareketsizStokView");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->rowCount(), 0);  // read after the login
    addOne(ws);
    list->setCurrentRow(0);
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(ws.server
                  .query("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :c AND stok_kodu = :s",
                         {{"c", cari}, {"s", list->value(0, "stok_kodu")}})
                  .integer(0, 0),
              1)
        << ws.unanswered.join(',').toStdString();
}
