/*
 * Feeds key strings to the calculator and compares its display text, then types into the dialog to
 * check that key events reach the same logic.
 */
#include "AccessibleNamesCheck.h"
#include "stock/Calculator.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

struct KeyCase {
    const char* keys;
    const char* display;
};

class CalculatorTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CalculatorTest, ShowsWhatThePocketCalculatorWould) {
    stock::Calculator c;
    c.press(QString::fromLatin1(GetParam().keys));
    EXPECT_EQ(c.display(), GetParam().display) << GetParam().keys;
}

// There is no operator precedence: 2+3*4= makes 5 first, then 20. A second operator in a row
// replaces the first, so 5+-2= gives 3. After a division by zero the E stays until C clears it.
INSTANTIATE_TEST_SUITE_P(Keys, CalculatorTest,
                         ::testing::Values(KeyCase{"", "0"}, KeyCase{"007", "7"}, KeyCase{"12+3=", "15"},
                                           // Each operator applies the one before it.
                                           KeyCase{"2+3*4=", "20"}, KeyCase{"9-12=", "-3"}, KeyCase{"1,5*2=", "3"},
                                           KeyCase{"0,1+0,2=", "0,3"}, KeyCase{",5+1=", "1,5"}, KeyCase{"1,,2", "1,2"},
                                           KeyCase{"10/4=", "2,5"}, KeyCase{"7/0=", "E"}, KeyCase{"7/0=5+", "E"},
                                           KeyCase{"7/0=C5", "5"}, KeyCase{"8+2=*3=", "30"}, KeyCase{"5+-2=", "3"},
                                           KeyCase{"123456789*1000=", "123456789000"}));

TEST(CalculatorDialog, KeysTypedReachTheDisplayAndEscCloses) {
    stock::CalculatorDialog d;
    EXPECT_EQ(d.windowTitle(), "Hesap Makinası");
    d.show();
    // The typed dot works as the decimal comma and Return as the equals key, so 12.5*2 ends as 25.
    QTest::keyClicks(&d, "12.5*2");
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.findChild<QLineEdit*>("edtResult")->text(), "25");
    EXPECT_EQ(unnamedControls(&d), QStringList{});
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}
