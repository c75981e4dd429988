// A dealer's broad search on the real server: the grid holds a window of the result, the
// search log the exact count, with a stock state chosen too; scrolling fetches the rest.
#include "DemoWorkstation.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

TEST(Arama, ABroadResultIsShownAWindowAtATimeAndLoggedWithItsExactCount) {
    DemoWorkstation ws;
    // More matching stocks than a window holds; every other one in stock.
    ws.server.execute(
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, KOD_1, KOD_2, SATIS_FIAT1, STOK_BAKIYE, ASGARI_STOK) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "SELECT printf('ZZF-%04d', i), 'FREN TEST PARÇASI ' || i, 'ALTIRA', 'FRN', 'FRN01', 100, i % 2 * 50, 2 FROM n");
    auto count = [&](const char* durum) {
        return ws.server
            .query(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT s JOIN TB_STOKARAMA a ON a.rowid = s.rowid "
                                  "WHERE s.AKTIF = 1 AND instr(a.ARAMA_METIN, 'FREN') > 0 "
                                  "AND (:D = '' OR CASE WHEN s.STOK_BAKIYE > s.ASGARI_STOK THEN '1VAR' "
                                  "WHEN s.STOK_BAKIYE > 0 THEN '2KRT' ELSE s.TEDARIK_DURUM END = :D)"),
                   {{"D", QString::fromLatin1(durum)}})
            .integer(0, 0);
    };
    auto logged = [&] {
        return ws.server.query(QStringLiteral("SELECT SONUC FROM TB_ARAMA ORDER BY rowid DESC LIMIT 1")).integer(0, 0);
    };

    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    auto* grid = w->findChild<ui::DataGrid*>("grdAramaView");
    auto* durum = w->findChild<QComboBox*>("cmbDurum");
    w->findChild<QLineEdit*>("edtHizliArama")->setText("FREN");
    for (const char* state : {"", "S1"}) {
        SCOPED_TRACE(state);
        const qint64 total = count(*state ? "1VAR" : "");
        ASSERT_GT(total, ui::DataGridModel::kWindowRows);
        durum->setCurrentIndex(*state ? durum->findData(QString::fromLatin1(state)) : -1);
        w->findChild<QPushButton*>("btnBul")->click();
        EXPECT_EQ(grid->rowCount(), ui::DataGridModel::kWindowRows);
        EXPECT_EQ(logged(), total);
        EXPECT_EQ(grid->totalRowCount(), total);
        grid->setCurrentRow(3);
        const QString current = grid->currentValue("stok_kodu").toString();
        grid->view()->scrollToBottom();
        while (grid->model()->canFetchMore({})) grid->model()->fetchMore({});
        EXPECT_EQ(grid->rowCount(), total);
        EXPECT_EQ(grid->currentRow(), 3);
        EXPECT_EQ(grid->currentValue("stok_kodu").toString(), current);
        QStringList codes;
        for (int r = 0; r < grid->rowCount(); ++r) codes << grid->value(r, "stok_kodu").toString();
        QStringList sorted = codes;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(codes, sorted);
        EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    }
}
