// "Sanal POS Raporu" on the demo database: the representative's card payments of a period,
// everybody's without a representative code, and the total.
#include "DemoSession.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "reports/SanalPosRaporuPage.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Runs the card payment report on the demo database by setting the user and the start date and
// then pressing the page's button. DemoSession is a base class, so its context and user exist
// before the page member is built from them. The fixture's helpers press the button and read the
// customer column back. Totals and row order are compared exactly, so these tests depend on the
// demo payments staying as they are.
class SanalPosRaporuTest : public ::testing::Test, protected DemoSession {
protected:
    SanalPosRaporuTest() {
    }
    // One entry for each row in grid order, so a customer with two payments appears twice.
    QStringList customers() const {
        QStringList out;
        for (int r = 0; r < page.grid()->rowCount(); ++r) out << page.grid()->value(r, "cari_kod").toString();
        return out;
    }
    void getir() { page.findChild<QPushButton*>("btnSanalPosGetir")->click(); }

    reports::SanalPosRaporuPage page{context};
};

}  // namespace

TEST_F(SanalPosRaporuTest, ColumnsAsTheReportDefinesThem) {
    QStringList captions;
    QList<int> widths;
    // The comma operator keeps both appends in the unbraced loop body.
    for (const ui::GridColumn& c : page.grid()->visibleColumns()) captions << c.caption, widths << c.width;
    EXPECT_EQ(captions, QStringList({"Cari Kod", "Cari İsim", "Plasiyer", "Tarih", "Banka", "Taksit", "Kart Sahibi",
                                     "3D", "Tutar"}));
    EXPECT_EQ(widths, QList<int>({100, 300, 100, 140, 120, 40, 100, 40, 80}));
    EXPECT_EQ(page.grid()->view()->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    EXPECT_EQ(page.toplam(), "Toplam: ");
}

TEST_F(SanalPosRaporuTest, TodayByDefaultTheRepresentativesCustomersOrEverybodys) {
    getir();  // nobody logged in: nothing asked
    EXPECT_EQ(page.grid()->rowCount(), 0);

    user.KullaniciKodu = user.PlasiyerKodu = user.CariPlasiyerKodu = "P01";
    getir();
    EXPECT_EQ(customers(), QStringList{"120.006"});
    EXPECT_EQ(page.grid()->displayText(0, "grdPlsSanalPOSTUTAR"), "4.380,75");
    EXPECT_EQ(page.toplam(), "Toplam: 4.380,75");

    page.findChild<QDateEdit*>("edtSanalPosBaslama")->setDate(QDate::currentDate().addDays(-12));
    getir();
    EXPECT_EQ(customers(), QStringList({"120.001", "120.003", "120.001", "120.006"}));
    // Today's 4.380,75 plus 35.150,50 from the three earlier rows.
    EXPECT_EQ(page.toplam(), "Toplam: 39.531,25");

    user.CariPlasiyerKodu.clear();  // an office user: every representative's customers
    getir();
    // 120.013 is the one row that the P01 filter kept out.
    EXPECT_EQ(customers(), QStringList({"120.001", "120.003", "120.001", "120.013", "120.006"}));
}
