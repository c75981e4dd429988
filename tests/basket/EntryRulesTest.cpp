// The arithmetic of the basket entry: boxes, minimum multiples and the discount coupling.
#include "basket/EntryRules.h"

#include <gtest/gtest.h>

using namespace basket;

TEST(EntryRules, BoxCompletionIsOfferedFromHalfABoxThatIsNotWholeBoxes) {
    const struct {
        double miktar;
        int koli;
        bool offered;
        double completed;
    } cases[] = {
        {10, 10, false, 10}, {20, 10, false, 20}, {4, 10, false, 10}, {6, 10, true, 10},
        {7, 10, true, 10},   {15, 10, true, 20},  {3, 10, false, 10}, {5, 10, true, 10},
        {12, 1, false, 12},  {12, 0, false, 12},  {1, 2, true, 2},    {9.5, 10, false, 10},  // ceil(9.5) is a whole box
    };
    for (const auto& c : cases) {
        EXPECT_EQ(koliTamamlamaTeklifi(c.miktar, c.koli), c.offered) << c.miktar << " / " << c.koli;
        if (c.offered) {
            EXPECT_EQ(koliyeTamamla(c.miktar, c.koli), c.completed) << c.miktar << " / " << c.koli;
        }
    }
}

TEST(EntryRules, QuantityMustBeAMultipleOfTheMinimumAndNoMinimumTakesAny) {
    const struct {
        double miktar, min;
        bool ok;
    } cases[] = {{12, 5, false}, {10, 5, true}, {5, 5, true}, {7, 1, true}, {7, 0, true}, {9.2, 5, true}, {3, 2.5, true}};
    for (const auto& c : cases) EXPECT_EQ(minimumunKati(c.miktar, c.min), c.ok) << c.miktar << " / " << c.min;
}

TEST(EntryRules, DiscountAndPriceConvertIntoEachOtherRoundingHalvesToEven) {
    EXPECT_DOUBLE_EQ(iskontoluFiyat(80.00, 12.5), 70.00);
    EXPECT_DOUBLE_EQ(fiyattanIskonto(80.00, 72.00, 0), 10.00);
    // Halves on the third decimal go to the even hundredth, either way.
    EXPECT_DOUBLE_EQ(round2(0.505), 0.50);
    EXPECT_DOUBLE_EQ(round2(0.515), 0.52);
    EXPECT_DOUBLE_EQ(round2(70.005), 70.00);
    EXPECT_DOUBLE_EQ(round2(-0.505), -0.50);
    EXPECT_DOUBLE_EQ(round2(1.2349), 1.23);
    EXPECT_DOUBLE_EQ(iskontoluFiyat(1.01, 50), 0.50);
    // Without a net price the discount stays as it was.
    EXPECT_DOUBLE_EQ(fiyattanIskonto(0, 10, 7.5), 7.5);
}
