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
