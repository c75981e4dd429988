// A representative works for one customer after another: the basket page follows the
// customer he switches to, and the quick customer panel lists whose basket is open.
#include "DemoWorkstation.h"
#include "core/session/TProgramUser.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QListView>
#include <QPushButton>
#include <gtest/gtest.h>

using core::DemoIstasyon;

namespace {

QStringList column(const ui::DataGrid& grid, const QString& field) {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r) out << grid.value(r, field).toString();
    return out;
}

}  // namespace

TEST(MusteriDegisim, TheBasketInFrontFollowsTheCustomerTheRepresentativeSwitchesTo) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    ws.server.execute("UPDATE tb_ayarlar SET SEPET_HIZLICARI = 1");
    ws.server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                      "kayit_id) SELECT '120.004', STOK_KODU, 3, 'E', 'P01', 1, 'P01' FROM TB_STOKSABIT "
                      "ORDER BY STOK_KODU LIMIT 2");
    ws.pickFirstCustomer();
    ws.loginAs("P01", "demo");
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn()) << ws.unanswered.join(',').toStdString();
    ASSERT_EQ(w->user().CariKodu, "120.001");

    w->action("btnSepet")->trigger();
    auto* grid = w->findChild<ui::DataGrid*>("grdSepetView");
    ASSERT_NE(grid, nullptr);
    const int lines001 = ws.server.query("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001'").value(0, 0).toInt();
    EXPECT_EQ(grid->rowCount(), lines001);

    // The quick panel is shown; in its basket mode it lists the customers with open lines.
    auto* panel = w->findChild<QWidget*>("pnlCari");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    w->findChild<QPushButton*>("btnSepetCari")->click();
    auto* cards = w->findChild<QListView*>("cvPersons");
    QStringList listed;
    for (int r = 0; r < cards->model()->rowCount(); ++r) listed << cards->model()->index(r, 0).data().toString();
    EXPECT_TRUE(listed.contains("120.001"));
    EXPECT_TRUE(listed.contains("120.004"));

    // A card of the panel: the basket in front is read again for the new customer.
    const int to004 = int(listed.indexOf("120.004"));
    emit cards->activated(cards->model()->index(to004, 0));
    ASSERT_EQ(w->user().CariKodu, "120.004");
    EXPECT_EQ(w->currentPage(), "tabSepet");
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(column(*grid, "miktar"), QStringList({"3", "3"}));

    // The lookup clears the search and so brings it to the front; the basket shows the
    // new customer's lines when it is opened again.
    ws.dialogs["BaseRehberForm"] = [](QDialog& d) {
        d.findChild<QPushButton*>("btnBul")->click();
        auto* rehber = d.findChild<ui::DataGrid*>("grdRehber");
        for (int r = 0; r < rehber->rowCount(); ++r)
            if (rehber->value(r, "cari_kod").toString() == "120.001") rehber->setCurrentRow(r);
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    w->action("ackCariSecim")->trigger();
    ASSERT_EQ(w->user().CariKodu, "120.001");
    EXPECT_EQ(w->currentPage(), "tabArama");
    w->action("btnSepet")->trigger();
    EXPECT_EQ(grid->rowCount(), lines001);
}

// The representative moves his marked lines to a customer who already holds one of their
// stocks: the moved line keeps its quantity, pocket discount, special price and note, and
// the customer's own line of that stock stays as it was, beside it.
TEST(MusteriDegisim, MovedLinesKeepTheirTermsBesideTheLineTheNewCustomerAlreadyHas) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    const QString fields = "inckeyno, miktar, cep_isk, OZELFIYAT, sp_not, sp_onay";
    const db::DataSet moved = ws.server.query("SELECT stok_kodu, " + fields +
                                              " FROM tb_sepet WHERE cari_kodu = '120.001' AND kayit_id = 'P01' "
                                              "AND sp_onay = 1 AND cep_isk > 0");
    ASSERT_EQ(moved.rowCount(), 1);
    const QString stok = moved.text(0, "stok_kodu");
    ws.server.execute("UPDATE tb_sepet SET sp_not = 'Pazartesi sevk', OZELFIYAT = 41.5 WHERE inckeyno = :k",
                      {{"k", moved.integer(0, "inckeyno")}});
    ws.server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                      "kayit_id, sp_not) VALUES ('120.004', :s, 3, 'H', '', 2, '120.004', 'kendi')",
                      {{"s", stok}});
    auto lineOf = [&](const QString& where) {
        return ws.server.query("SELECT " + fields + " FROM tb_sepet WHERE stok_kodu = :s AND " + where,
                               {{"s", stok}});
    };
    const db::DataSet before = lineOf("inckeyno = " + QString::number(moved.integer(0, "inckeyno")));
    const db::DataSet own = lineOf("cari_kodu = '120.004'");

    ws.pickFirstCustomer();
    ws.loginAs("P01", "demo");
    auto w = ws.mainWindow();
    w->BaslangicOtomatik = false;
    w->show();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn()) << ws.unanswered.join(',').toStdString();
    ASSERT_EQ(w->user().CariKodu, "120.001");
    w->action("btnSepet")->trigger();
    auto* grid = w->findChild<ui::DataGrid*>("grdSepetView");
    ASSERT_NE(grid, nullptr);
    const int marked =
        ws.server.query("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.001' AND sp_onay = 1").value(0, 0).toInt();
    const int lines001 = grid->rowCount();

    ws.dialogs["frmSepetCariDegistirme"] = [](QDialog& d) {
        d.findChild<QLineEdit*>("txtyeniCariKod")->setText("120.004");
        d.findChild<QPushButton*>("btnEvet")->click();
    };
    ws.messages.prompter.answer = true;
    w->findChild<QAction*>("itemMoveToCustomer")->trigger();
    EXPECT_TRUE(ws.messages.prompter.log.contains("?Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!..."));
    EXPECT_EQ(grid->rowCount(), lines001 - marked);  // "Tüm Sepet": every marked line went

    // Both lines of the stock in the new customer's basket, each with its own values.
    const db::DataSet after = lineOf("cari_kodu = '120.004' ORDER BY inckeyno");
    ASSERT_EQ(after.rowCount(), 2);
    const db::DataSet ownAfter = lineOf("cari_kodu = '120.004' AND kayit_id = '120.004'");
    const db::DataSet movedAfter = lineOf("cari_kodu = '120.004' AND kayit_id = 'P01'");
    ASSERT_EQ(ownAfter.rowCount(), 1);
    ASSERT_EQ(movedAfter.rowCount(), 1);
    for (const QString& f : fields.split(", ")) {
        EXPECT_EQ(ownAfter.value(0, f), own.value(0, f)) << f.toStdString();
        EXPECT_EQ(movedAfter.value(0, f), before.value(0, f)) << f.toStdString();
    }
    EXPECT_EQ(movedAfter.text(0, "sp_not"), "Pazartesi sevk");

    // What the representative sees when he turns to that customer.
    ws.dialogs["BaseRehberForm"] = [](QDialog& d) {
        d.findChild<QPushButton*>("btnBul")->click();
        auto* rehber = d.findChild<ui::DataGrid*>("grdRehber");
        for (int r = 0; r < rehber->rowCount(); ++r)
            if (rehber->value(r, "cari_kod").toString() == "120.004") rehber->setCurrentRow(r);
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    w->action("ackCariSecim")->trigger();
    ASSERT_EQ(w->user().CariKodu, "120.004");
    w->action("btnSepet")->trigger();
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, "stok_kodu").toString() == stok)
            shown << grid->value(r, "miktar").toString() + " " + grid->value(r, "cep_isk").toString() + " " +
                         grid->value(r, "sp_not").toString();
    EXPECT_EQ(shown, QStringList({before.value(0, "miktar").toString() + " " + before.value(0, "cep_isk").toString() +
                                      " Pazartesi sevk",
                                  "3 0 kendi"}));
}
