// A dealer puts a stock from the search result into his basket, then changes it.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The same stock is entered twice from one search result, and the basket table is read after each
// entry to show that the second updates the row instead of adding another. A single dialog handler
// serves both entries; it takes its quantity from a variable the test changes in between and
// records the heading it sees. The headings and the logged warning then show that the user was
// told about the change.
TEST(SepeteEkleme, DealerAddsAStockFromTheSearchAndAddingItAgainChangesTheSameLine) {
    DemoWorkstation ws;
    // A stock that is not in the dealer's basket yet, has a price and no warning to confirm.
    // Whole boxes of whole minimums need no question about the box.
    const db::DataSet pick = ws.server.query(
        "SELECT v.STOK_KODU, v.br1_payda * MAX(v.br2_payda, 1) AS birim FROM vw_liste v "
        "JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU "
        "WHERE v.STOK_ADI LIKE 'FREN%' AND v.LISTE_FIAT > 0 AND IFNULL(s.UYARI, '') = '' "
        "AND v.STOK_KODU NOT IN (SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = '120.001') "
        "ORDER BY v.STOK_KODU LIMIT 1");
    ASSERT_EQ(pick.rowCount(), 1);
    const QString stok = pick.text(0, "STOK_KODU");
    const int min = int(pick.integer(0, "birim"));

    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    w->findChild<QLineEdit*>("edtHizliArama")->setText(stok);
    w->findChild<QPushButton*>("btnBul")->click();
    auto* grid = w->findChild<ui::DataGrid*>("grdAramaView");
    // The row stays -1 when the search did not bring the stock, and the assertion stops the test
    // before that index is used.
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, "stok_kodu").toString() == stok) row = r;
    ASSERT_GE(row, 0);

    QStringList headings;
    double miktar = 2 * min;
    // Everything is captured by reference, so the handler types whatever miktar holds when the
    // dialog opens. With a minimum of 12 that is 24 the first time and 36 the second.
    ws.dialogs["frmSiparisEkle"] = [&](QDialog& d) {
        headings << d.findChild<QLabel*>("lblSepet")->text();
        d.findChild<ui::NumberBox*>("numMiktar")->setValue(miktar);
        d.findChild<QPushButton*>("btnSepeteEkle")->click();
    };
    // The row is selected anew for each entry, since Return acts on the current row.
    auto enter = [&] {
        grid->setCurrentRow(row);
        QTest::keyClick(grid->view(), Qt::Key_Return);
    };
    enter();
    const QString lines = "SELECT inckeyno, miktar, kayit_id, plasiyermi, terminal_no FROM tb_sepet "
                          "WHERE cari_kodu = '120.001' AND stok_kodu = :s";
    const db::DataSet first = ws.server.query(lines, {{"s", stok}});
    ASSERT_EQ(first.rowCount(), 1) << ws.unanswered.join(',').toStdString();
    EXPECT_EQ(first.real(0, "miktar"), miktar);
    EXPECT_EQ(first.text(0, "kayit_id"), "120.001");
    EXPECT_EQ(first.text(0, "plasiyermi"), "H");
    EXPECT_EQ(first.integer(0, "terminal_no"), 2);

    miktar = 3 * min;
    enter();
    const db::DataSet second = ws.server.query(lines, {{"s", stok}});
    ASSERT_EQ(second.rowCount(), 1);
    // An equal key proves the row was updated in place; a delete followed by an insert could leave
    // one row too.
    EXPECT_EQ(second.integer(0, "inckeyno"), first.integer(0, "inckeyno"));
    EXPECT_EQ(second.real(0, "miktar"), miktar);
    EXPECT_EQ(headings, QStringList({"Sepete Ürün Ekleme", "Siparişi Güncelle"}));
    // The warning names the quantity already in the basket, 2 * min, not the new one being
    // entered.
    EXPECT_TRUE(ws.messages.prompter.log.contains(QString("1:Bu ürün 120.001 kullanıcı tarafından %1 adet eklenmiş "
                                                          "değiştirmek üzeresiniz..")
                                                      .arg(2 * min)))
        << ws.messages.prompter.log.join('\n').toStdString();
}
