// The numeric editor: the program's formats on screen, and what typing may and may not enter.
#include "platform/ui/NumberBox.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// Checks ui::NumberBox from two sides: the text it shows and parses, and what validate() answers
// for typed text. The first test sets range, decimals and format before a value and then runs the
// static parse() over a table, which needs no box. The second gives two boxes different limits and
// asks validate() directly, without key events.
TEST(NumberBox, ShowsTheFormatAndReadsTurkishTextWithOrWithoutGroupingAndUnit) {
    ui::NumberBox box;
    box.setRange(-1e9, 1e9);
    box.setDecimals(2);
    box.setDisplayFormat(",0.00 TL;-,0.00 TL");
    box.setValue(1234.5);
    EXPECT_EQ(box.text(), "1.234,50 TL");
    box.setValue(-3);
    EXPECT_EQ(box.text(), "-3,00 TL");

    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1.234,5 TL", true, 1234.5}, {"72", true, 72}, {"0,05", true, 0.05},
                 {"", true, 0},                {"12a", false, 0}, {"1,2,3", false, 0}};
    for (const auto& c : cases) {
        // Starts at -1 so that the empty text, which must read as 0, only passes if parse() really
        // wrote the value.
        double v = -1;
        EXPECT_EQ(ui::NumberBox::parse(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

// The same "12,5" is Invalid with 0 decimals and Acceptable with 2; 1000001 and 100,01 lie one
// smallest step above their maximum.
TEST(NumberBox, TypingRefusesFractionsOfWholeNumbersValuesAboveTheMaximumAndNegativesBelowZero) {
    ui::NumberBox miktar;
    miktar.setDecimals(0);
    miktar.setRange(0, 1000000);
    ui::NumberBox oran;
    oran.setDecimals(2);
    oran.setRange(0, 100);
    const struct {
        ui::NumberBox* box;
        const char* text;
        QValidator::State state;
    } cases[] = {
        {&miktar, "12", QValidator::Acceptable},   {&miktar, "12,5", QValidator::Invalid},
        {&miktar, "1000000", QValidator::Acceptable}, {&miktar, "1000001", QValidator::Invalid},
        {&miktar, "-1", QValidator::Invalid},      {&oran, "12,5", QValidator::Acceptable},
        {&oran, "12,555", QValidator::Invalid},    {&oran, "100,01", QValidator::Invalid},
        {&oran, "", QValidator::Intermediate},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        int pos = int(text.size());
        EXPECT_EQ(c.box->validate(text, pos), c.state) << c.text;
    }
}
