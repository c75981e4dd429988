/*
 * Checks how ui::DisplayFormat turns a number and a pattern into text with Turkish separators, a
 * point for thousands and a comma for decimals, and how it rewrites the pattern for spreadsheets.
 * Patterns themselves are written the other way round, with a comma for grouping and a point for
 * decimals. The last test covers ui::plainDecimal, which uses a decimal point and no grouping.
 */
#include "platform/ui/DisplayFormat.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct FormatCase {
    const char* pattern;
    double value;
    // UTF-8 bytes, since one case holds a euro sign; the test decodes them before comparing.
    const char* text;
};

class DisplayFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormatCases, WritesTurkishSeparators) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(ui::DisplayFormat(c.pattern).format(c.value), QString::fromUtf8(c.text))
        << c.pattern << " " << c.value;
}

// A pattern has up to three sections, split by semicolons, for positive, negative and zero values.
// An empty negative section falls back to the first with a minus sign: -3 gives "-3,00". A # shows
// a digit only where there is one, so 0.5 under "##.0000" starts with the comma, and 1 under
// "0.##" has no decimals. The double nearest to 1.005 lies slightly below it, so "1,01" needs
// rounding on the decimal digits, not on the binary value.
INSTANTIATE_TEST_SUITE_P(
    Formats, DisplayFormatCases,
    ::testing::Values(
        FormatCase{",0.00;-,0.00", 1234.5, "1.234,50"},
        FormatCase{",0.00;-,0.00", -1234.5, "-1.234,50"},
        FormatCase{",0.00;-,0.00", 0, "0,00"},
        FormatCase{",0.00;-,0.00", -0.001, "0,00"},  // zero after rounding has no sign
        FormatCase{",0.00;-,0.00", 1.005, "1,01"},   // half up on the decimal digits
        FormatCase{",0.00;-,0.00", 2.675, "2,68"},
        FormatCase{",0.00;-,0.00", 999.995, "1.000,00"},
        FormatCase{",0.00;-,0.00", 1234567890123.45, "1.234.567.890.123,45"},
        FormatCase{",0.;-,0.", 1234567.5, "1.234.568"},
        FormatCase{",0.;-,0.", -2.5, "-3"},
        FormatCase{",0.;-,0.", 999, "999"},
        FormatCase{",0.;-,0.", 0.4, "0"},
        FormatCase{"###,##0.00", 0.125, "0,13"},
        FormatCase{"###,##0.00", 1234567.891, "1.234.567,89"},
        FormatCase{"###,##0.00", -5, "-5,00"},
        FormatCase{"##.0000", 12.34567, "12,3457"},
        FormatCase{"##.0000", 0.5, ",5000"},
        FormatCase{"##.0000", 38.1, "38,1000"},
        FormatCase{"0.##", 1, "1"},
        FormatCase{"0.##", 1.5, "1,5"},
        FormatCase{"#,##0.00 TL", 1500, "1.500,00 TL"},
        FormatCase{"'€ ',0.00", 3.2, "€ 3,20"},
        FormatCase{",0.00;(,0.00);'yok'", -3, "(3,00)"},
        FormatCase{",0.00;(,0.00);'yok'", 0, "yok"},
        FormatCase{",0.00;;'yok'", -3, "-3,00"},
        FormatCase{"", 1234.5, "1234,5"},
        FormatCase{"", -0.1 - 0.2, "-0,3"}));

TEST(DisplayFormat, NonNumbersAreNamed) {
    // The pattern has no effect on these values, apart from the sign kept for negative infinity.
    const ui::DisplayFormat f(",0.00;-,0.00");
    EXPECT_EQ(f.format(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(f.format(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(DisplayFormat, TranslatesToSpreadsheetNotation) {
    // A leading comma becomes the grouping "#,##0". Literal text ends up in double quotes, and an
    // empty negative section is written out in full with its minus sign.
    EXPECT_EQ(ui::DisplayFormat(",0.00;-,0.00").spreadsheetFormat(), "#,##0.00;-#,##0.00");
    EXPECT_EQ(ui::DisplayFormat(",0.;-,0.").spreadsheetFormat(), "#,##0;-#,##0");
    EXPECT_EQ(ui::DisplayFormat("###,##0.00").spreadsheetFormat(), "#,##0.00");
    EXPECT_EQ(ui::DisplayFormat("##.0000").spreadsheetFormat(), "#.0000");
    EXPECT_EQ(ui::DisplayFormat("0.##").spreadsheetFormat(), "0.##");
    EXPECT_EQ(ui::DisplayFormat("#,##0.00 TL").spreadsheetFormat(), "#,##0.00 \"TL\"");
    EXPECT_EQ(ui::DisplayFormat(",0.00;;'yok'").spreadsheetFormat(), "#,##0.00;-#,##0.00;\"yok\"");
    EXPECT_EQ(ui::DisplayFormat("").spreadsheetFormat(), "");
}

TEST(PlainDecimal, WritesFifteenDigitsWithoutExponent) {
    EXPECT_EQ(ui::plainDecimal(12.349), "12.349");
    EXPECT_EQ(ui::plainDecimal(0.1 + 0.2), "0.3");
    EXPECT_EQ(ui::plainDecimal(1e17), "100000000000000000");
    // Digits beyond the fifteenth are rounded away and replaced by zeros: 123456789012345|678
    // becomes 123456789012346 followed by 000.
    EXPECT_EQ(ui::plainDecimal(123456789012345678.0), "123456789012346000");
    EXPECT_EQ(ui::plainDecimal(0.000012), "0.000012");
    EXPECT_EQ(ui::plainDecimal(-2.5), "-2.5");
    EXPECT_EQ(ui::plainDecimal(0), "0");
    // The second argument lowers the number of significant digits, here from fifteen to four.
    EXPECT_EQ(ui::plainDecimal(2.0 / 3.0, 4), "0.6667");
}

}  // namespace
