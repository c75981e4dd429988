// The maturity calculator's arithmetic, worked by hand: running total, amount-weighted
// average days from the base date (halves to even) and the average due date.
#include "AccessibleNamesCheck.h"
#include "core/util/HalfEven.h"
#include "finance/TFrmVade.h"
#include "finance/VadeHesabi.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"

#include <QDateEdit>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using finance::VadeHesabi;

namespace {

QDate d(int year, int month, int day) { return QDate(year, month, day); }

// One entry as the user would type it. The amount goes to ekle unchecked, so a case can hold zero,
// negative, not-a-number or infinite values.
struct Giris {
    QDate vade;
    double tutar;
};
// What each row shows after the entries: running total, days, average due date.
struct Beklenen {
    // Sum of the accepted amounts up to and including this row.
    double toplam;
    int gun;
    QDate ortVade;
};
// One case of the table. `satirlar` may be shorter than `girisler`, since a refused entry leaves
// no row; `adat` is the sum of amount times days once all entries are in.
struct Durum {
    const char* name;
    QDate baz;
    QList<Giris> girisler;
    QList<Beklenen> satirlar;
    double adat;
};

class VadeTablosu : public ::testing::TestWithParam<Durum> {};

TEST_P(VadeTablosu, RowsCarryTheRunningFigures) {
    const Durum& c = GetParam();
    VadeHesabi hesap(c.baz);
    for (const Giris& g : c.girisler) hesap.ekle(g.vade, g.tutar);
    // The sizes must match before the loop, which indexes both lists by the same i.
    ASSERT_EQ(hesap.satirlar().size(), c.satirlar.size()) << c.name;
    for (int i = 0; i < c.satirlar.size(); ++i) {
        const auto& s = hesap.satirlar()[i];
        EXPECT_DOUBLE_EQ(s.VD_TOPLAM, c.satirlar[i].toplam) << c.name << " row " << i;
        EXPECT_EQ(s.VD_GUN, c.satirlar[i].gun) << c.name << " row " << i;
        EXPECT_EQ(s.VD_ORTVADE, c.satirlar[i].ortVade) << c.name << " row " << i;
        // Entry numbers run from 1 without gaps, even when refused amounts came before the row:
        // the 300 in "zero and negative amounts" is the fifth entry but gets number 1.
        EXPECT_EQ(s.INC_KEYNO, i + 1) << c.name;
    }
    EXPECT_DOUBLE_EQ(hesap.adat(), c.adat) << c.name;
}

// Near a trillion, neighbouring doubles lie about 0.00012 apart, so adding 0.01 still changes the
// total and the comparison, which allows four such steps, can see it.
const double kBuyuk = 999999999999.99;

INSTANTIATE_TEST_SUITE_P(
    HandWorked, VadeTablosu,
    ::testing::Values(
        // 10 and 30 days: A = 10,000 + 90,000 = 100,000; 100,000 / 4,000 = 25.
        Durum{"two rows",
              d(2026, 1, 1),
              {{d(2026, 1, 11), 1000}, {d(2026, 1, 31), 3000}},
              {{1000, 10, d(2026, 1, 11)}, {4000, 25, d(2026, 1, 26)}},
              100000},
        // 1 and 4 days: 500 / 200 = 2.5, the even neighbour is 2.
        Durum{"half to two",
              d(2026, 1, 1),
              {{d(2026, 1, 2), 100}, {d(2026, 1, 5), 100}},
              {{100, 1, d(2026, 1, 2)}, {200, 2, d(2026, 1, 3)}},
              500},
        // 1 and 6 days: 700 / 200 = 3.5, the even neighbour is 4.
        Durum{"half to four",
              d(2026, 1, 1),
              {{d(2026, 1, 2), 100}, {d(2026, 1, 7), 100}},
              {{100, 1, d(2026, 1, 2)}, {200, 4, d(2026, 1, 5)}},
              700},
        Durum{"single row on the base date", d(2026, 3, 15), {{d(2026, 3, 15), 500}}, {{500, 0, d(2026, 3, 15)}}, 0},
        // 0 and 4 days: 1,200 / 400 = 3.
        Durum{"base date first",
              d(2026, 1, 1),
              {{d(2026, 1, 1), 100}, {d(2026, 1, 5), 300}},
              {{100, 0, d(2026, 1, 1)}, {400, 3, d(2026, 1, 4)}},
              1200},
        // -10 and -5 days: -3,000 / 400 = -7.5, the even neighbour is -8.
        Durum{"before the base date",
              d(2026, 1, 1),
              {{d(2025, 12, 22), 200}, {d(2025, 12, 27), 200}},
              {{200, -10, d(2025, 12, 22)}, {400, -8, d(2025, 12, 24)}},
              -3000},
        // Zero, negative and not-a-number amounts add no row and use no entry number.
        Durum{"zero and negative amounts",
              d(2026, 1, 1),
              {{d(2026, 1, 11), 0},
               {d(2026, 1, 11), -250},
               {d(2026, 1, 11), std::numeric_limits<double>::quiet_NaN()},
               {d(2026, 1, 11), std::numeric_limits<double>::infinity()},
               {d(2026, 1, 21), 300}},
              {{300, 20, d(2026, 1, 21)}},
              6000},
        // 364 days on a trillion against 0 days on a kuruş: still 364 whole days.
        Durum{"very large amount",
              d(2026, 1, 1),
              {{d(2026, 12, 31), kBuyuk}, {d(2026, 1, 1), 0.01}},
              {{kBuyuk, 364, d(2026, 12, 31)}, {kBuyuk + 0.01, 364, d(2026, 12, 31)}},
              364 * kBuyuk}));

// A deleted row takes its share out of the figures, but the rows left keep their entry numbers.
// The 3,000 row stays number 2 and its figures now rest on itself alone: 3,000 x 30 = 90,000.
TEST(VadeHesabi, DeletingTheFirstRowRecomputesTheOthers) {
    VadeHesabi hesap(d(2026, 1, 1));
    hesap.ekle(d(2026, 1, 11), 1000);
    hesap.ekle(d(2026, 1, 31), 3000);
    ASSERT_TRUE(hesap.sil(0));
    ASSERT_EQ(hesap.satirlar().size(), 1);
    EXPECT_EQ(hesap.satirlar()[0].INC_KEYNO, 2);
    EXPECT_DOUBLE_EQ(hesap.satirlar()[0].VD_TOPLAM, 3000);
    EXPECT_EQ(hesap.satirlar()[0].VD_GUN, 30);
    EXPECT_DOUBLE_EQ(hesap.adat(), 90000);
    // With one row left, 1 is just past the end and -1 just before the start; both are refused
    // with false.
    EXPECT_FALSE(hesap.sil(1));
    EXPECT_FALSE(hesap.sil(-1));
}

// Changing the base date recomputes the rows in place, while clearing empties the list and the
// sums but leaves the entry counter and the base date as they were.
TEST(VadeHesabi, ANewBaseDateRecomputesEveryRowAndClearingKeepsCounting) {
    VadeHesabi hesap(d(2026, 1, 1));
    hesap.ekle(d(2026, 1, 11), 1000);
    hesap.ekle(d(2026, 1, 31), 3000);
    // From 11.01 the rows lie 0 and 20 days ahead: 60,000 / 4,000 = 15, still 26.01.
    hesap.setBazTarihi(d(2026, 1, 11));
    EXPECT_EQ(hesap.satirlar()[0].VD_GUN, 0);
    EXPECT_EQ(hesap.satirlar()[1].VD_GUN, 15);
    // Moving the base ten days forward takes ten off the average, 25 to 15, so base plus average
    // lands on the same date.
    EXPECT_EQ(hesap.satirlar()[1].VD_ORTVADE, d(2026, 1, 26));
    EXPECT_DOUBLE_EQ(hesap.adat(), 60000);

    hesap.temizle();
    EXPECT_TRUE(hesap.satirlar().isEmpty());
    EXPECT_DOUBLE_EQ(hesap.toplam(), 0);
    EXPECT_DOUBLE_EQ(hesap.adat(), 0);
    hesap.ekle(d(2026, 1, 12), 50);
    // Two entries were numbered before the clearing, so the next one is 3, not 1.
    EXPECT_EQ(hesap.satirlar()[0].INC_KEYNO, 3);
    // 12.01 is one day after 11.01, which shows that the changed base date outlived the clearing.
    EXPECT_EQ(hesap.satirlar()[0].VD_GUN, 1);
}

// Values ending in .5 are exact in binary, so these are true ties. 2.4999 and 2.5001 are not ties
// and go to the nearest whole number, 2 and 3.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const QList<std::pair<double, std::int64_t>> cases{{2.5, 2},    {3.5, 4},   {-2.5, -2}, {-3.5, -4},
                                                       {0.5, 0},    {-0.5, 0},  {1.5, 2},   {2.4999, 2},
                                                       {2.5001, 3}, {-7.5, -8}, {-7.4, -7}, {25, 25}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(core::roundHalfEven(value), expected) << value;
}

// The window: typed amounts become rows as the focus leaves the amount.
class FrmVadeTest : public ::testing::Test {
protected:
    // Must stay the first member: the pointers below are found by searching the form as they are
    // initialised, in order of declaration. The form owns the controls.
    finance::TFrmVade form;
    QDateEdit* baz = form.findChild<QDateEdit*>("edtBazTarihi");
    QDateEdit* vade = form.findChild<QDateEdit*>("edtVadeTarihi");
    ui::NumberBox* tutar = form.findChild<ui::NumberBox*>("edtTutar");
    QString text(const char* name) { return form.findChild<QLineEdit*>(name)->text(); }
    // Plays one entry by calling the exit handler directly, without moving the focus. Both fields
    // are set each time because the handler puts them back to today and zero after an accepted
    // amount.
    void enter(const QDate& due, double amount) {
        vade->setDate(due);
        tutar->setValue(amount);
        form.edtTutarExit();
    }
};

TEST_F(FrmVadeTest, AmountsFillTheGridAndTheSummary) {
    baz->setDate(d(2026, 1, 1));
    enter(d(2026, 1, 11), 1000);
    // The first entry locks the base date, so later rows are counted from the same day.
    EXPECT_FALSE(baz->isEnabled());
    EXPECT_EQ(vade->date(), QDate::currentDate());
    EXPECT_EQ(tutar->value(), 0);
    enter(d(2026, 1, 31), 3000);
    enter(d(2026, 1, 31), 0);  // no row, the figures stay
    enter(d(2026, 1, 31), -40);
    // Four amounts were entered, but the zero and the negative one added no row.
    ASSERT_EQ(form.grid()->rowCount(), 2);
    EXPECT_EQ(form.grid()->displayText(1, "grdVadeVD_TOPLAM"), "4.000,00");
    EXPECT_EQ(form.grid()->displayText(1, "grdVadeVD_ORTVADE"), "26.01.2026");
    EXPECT_EQ(text("edtToplam"), "4.000,00");
    EXPECT_EQ(text("edtOrtGun"), "25");
    EXPECT_EQ(text("edtOrtVade"), "26.01.2026");

    // The delete command works on the current row, so the row is chosen first. What remains is
    // 3,000 due 30 days after 01.01, that is 31.01.
    form.grid()->setCurrentRow(0);
    form.itemSatirSilClick();
    EXPECT_EQ(text("edtToplam"), "3.000,00");
    EXPECT_EQ(text("edtOrtGun"), "30");
    EXPECT_EQ(text("edtOrtVade"), "31.01.2026");
}

// Locking does not depend on a row being added: leaving the amount at zero fixes the base date
// too, and the next entry still counts from it, 11.01 less 01.01 being 10 days.
TEST_F(FrmVadeTest, AZeroAmountLocksTheBaseDateTypedBeforeIt) {
    baz->setDate(d(2026, 1, 1));
    enter(d(2026, 1, 11), 0);
    EXPECT_FALSE(baz->isEnabled());
    EXPECT_EQ(form.grid()->rowCount(), 0);
    enter(d(2026, 1, 11), 1000);
    EXPECT_EQ(text("edtOrtGun"), "10");
    EXPECT_EQ(text("edtOrtVade"), "11.01.2026");
}

TEST_F(FrmVadeTest, TheBaseDateChangesOnlyWhenAsked) {
    baz->setDate(d(2026, 1, 1));
    enter(d(2026, 1, 11), 1000);
    enter(d(2026, 1, 31), 3000);
    form.edtBazTarihiExit();  // not asked: nothing happens
    EXPECT_EQ(text("edtOrtGun"), "25");
    // Only this button opens the locked field again; the next exit from it takes over the new
    // date, recomputes the rows and locks it once more.
    form.btnBazTarihDegistirClick();
    EXPECT_TRUE(baz->isEnabled());
    baz->setDate(d(2026, 1, 11));
    form.edtBazTarihiExit();
    EXPECT_FALSE(baz->isEnabled());
    EXPECT_EQ(text("edtOrtGun"), "15");
    EXPECT_EQ(text("edtOrtVade"), "26.01.2026");

    // Clearing also frees the base date for a new calculation, and with no rows the average due
    // date shows today.
    form.btnTemizleClick();
    EXPECT_EQ(form.grid()->rowCount(), 0);
    EXPECT_TRUE(baz->isEnabled());
    EXPECT_EQ(text("edtToplam"), "0,00");
    EXPECT_EQ(text("edtOrtGun"), "0");
    EXPECT_EQ(text("edtOrtVade"), QDate::currentDate().toString("dd.MM.yyyy"));
    // An empty list has no row to delete.
    form.itemSatirSilClick();
    // Still 2 from the two entries above: neither clearing nor the delete on an empty grid touches
    // the counter.
    EXPECT_EQ(form.hesap().sayac(), 2);
}

TEST_F(FrmVadeTest, EveryControlHasAName) { EXPECT_EQ(unnamedControls(&form), QStringList{}); }

}  // namespace
