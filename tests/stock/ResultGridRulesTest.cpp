/*
 * Checks the text and colour rules behind the result grid: price and discount hints, order lines,
 * balance and row colours, and number formats. Values go in either as plain numbers or as rows of
 * a data set built in memory, so no connection is used. The expected texts follow Turkish number
 * format, with a comma for decimals and a dot for thousands, and break lines with a bare carriage
 * return. Colours depend on flags, the row index and, for rows, the settings.
 */
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockHints.h"
#include "stock/ResultGridRules.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(ResultGridRules, ListPriceHintNamesTheDiscountsAboveZeroAndBothNetPrices) {
    EXPECT_EQ(stock::listeFiyatiHint({10, 0, 0, 0, 5, 0, 0}, 84.55, 101.46),
              "İskonto : %10+5\r\rNet Fiyat : 84,55 TL\rKDV'li Net Fiyat : 101,46 TL");
    // With no rate above zero the percent sign still stands alone, and zero prices are printed
    // instead of being left out.
    EXPECT_EQ(stock::listeFiyatiHint({0, 0, 0, 0, 0, 0, 0}, 0, 0),
              "İskonto : %\r\rNet Fiyat : 0,00 TL\rKDV'li Net Fiyat : 0,00 TL");
    // The rate of -3 is dropped just like a zero, leaving 2.5, 12.25 and 1 to be joined by plus
    // signs. Rates lose trailing zeros, while prices keep two decimals.
    EXPECT_EQ(stock::listeFiyatiHint({2.5, -3, 12.25, 0, 0, 0, 1}, 1234.5, 1481.4),
              "İskonto : %2,5+12,25+1\r\rNet Fiyat : 1.234,50 TL\rKDV'li Net Fiyat : 1.481,40 TL");
}

TEST(ResultGridRules, ListPriceHintReadsTheRatesOfTheRowInTheirOrder) {
    // Seven different rates in row 0 make a swapped or skipped column visible in the text. Row 1
    // repeats the numbers of the plain call in the test above, so both overloads must agree.
    const db::DataSet rows =
        makeDataSet({"ORAN1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7", "NETMALIYET", "kdvnetmaliyet"},
                    {{1, 2, 3, 4, 5, 6, 7, 10.0, 12.0}, {10, 0, 0, 0, 5, 0, 0, 84.55, 101.46}});
    EXPECT_EQ(stock::listeFiyatiHint(ui::GridCell{rows, 0, {}}),
              "İskonto : %1+2+3+4+5+6+7\r\rNet Fiyat : 10,00 TL\rKDV'li Net Fiyat : 12,00 TL");
    EXPECT_EQ(stock::listeFiyatiHint(ui::GridCell{rows, 1, {}}),
              "İskonto : %10+5\r\rNet Fiyat : 84,55 TL\rKDV'li Net Fiyat : 101,46 TL");
    EXPECT_EQ(stock::sizinFiatHint(1481.4), "1.481,40");
    EXPECT_EQ(stock::sizinFiatHint(0), "0,00");
}

TEST(ResultGridRules, RepresentativeHintIsTheTwoOrderLines) {
    EXPECT_EQ(core::plasiyerDurumHint("", ""), "\r");
    // Midnight is printed as a date alone, while 14:30 brings the time with seconds. Quantities
    // drop needless decimals: 25.0 gives 25 and 2.5 gives 2,5.
    const db::DataSet incoming = makeDataSet({"", ""}, {{QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 25}});
    const db::DataSet timed = makeDataSet({"", ""}, {{QDateTime(QDate(2026, 12, 1), QTime(14, 30)), 2.5}});
    // A date that arrives as text with milliseconds must give the same line as a real date value.
    const db::DataSet asText = makeDataSet({"", ""}, {{"2026-12-01 00:00:00.000", 25.0}});
    EXPECT_EQ(core::tedarikciSiparisSatiri(incoming), "Siparis Tarihi:01.12.2026 25 Adet");
    EXPECT_EQ(core::tedarikciSiparisSatiri(timed), "Siparis Tarihi:01.12.2026 14:30:00 2,5 Adet");
    EXPECT_EQ(core::tedarikciSiparisSatiri(asText), "Siparis Tarihi:01.12.2026 25 Adet");
    EXPECT_EQ(core::tedarikciSiparisSatiri(db::DataSet({"", ""})), "");

    const db::DataSet customers = makeDataSet({""}, {{12}});
    EXPECT_EQ(core::musteriSiparisSatiri(customers, true), "Müşteri Siparişi :12 Adet");
    // The flag gates the line: the same row with quantity 12 gives its text only when the flag is
    // true.
    EXPECT_EQ(core::musteriSiparisSatiri(customers, false), "");
    EXPECT_EQ(core::musteriSiparisSatiri(db::DataSet({""}), true), "");
    EXPECT_EQ(core::plasiyerDurumHint("Siparis Tarihi:01.12.2026 25 Adet", ""), "Siparis Tarihi:01.12.2026 25 Adet\r");
}

TEST(ResultGridRules, BalancesAboveZeroAreGreenAndEverythingElseRed) {
    const ui::CellStyle green{QColor(0x79, 0xff, 0x79), Qt::black};
    const ui::CellStyle red{QColor(0xff, 0x5b, 0x5b), Qt::white};
    const struct {
        QVariant balance;
        bool green;
    } cases[] = {{1, true}, {0.5, true}, {"7", true}, {0, false}, {-4, false}, {QVariant(), false}, {"", false}};
    // Text that holds a number counts as that number, so "7" is green, while a null balance falls
    // to red together with zero and negatives.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance.toString().toStdString());
        const ui::CellStyle s = stock::bakiyeStyle(c.balance);
        EXPECT_EQ(s.background, (c.green ? green : red).background);
        EXPECT_EQ(s.foreground, (c.green ? green : red).foreground);
    }
}

TEST(ResultGridRules, RowColourLaterRulesWin) {
    // Declared ahead of the settings, so it is set up first and outlives them.
    ScopedLocalFiles files;
    core::TProperties settings;
    settings.FP_GridFirstColor = QColor(1, 1, 1);
    settings.FP_GridNextColor = QColor(2, 2, 2);
    settings.FP_GridKmpColor = QColor(3, 3, 3);
    const QColor renk1(4, 4, 4), renk2(5, 5, 5);
    // The base colour comes from the row index, then the campaign, the first and the second
    // highlight override it in that order. The case with all three flags at 1 therefore ends at
    // renk2, and null or -1 switches nothing on.
    const struct {
        int row;
        QVariant kampanya, renk1, renk2;
        bool withSettings;
        QColor expected;
    } cases[] = {
        {0, 0, 0, 0, true, QColor(1, 1, 1)},
        {1, 0, 0, 0, true, QColor(2, 2, 2)},
        {0, 1, 0, 0, true, QColor(3, 3, 3)},
        {0, 2, 1, 0, true, renk1},
        {0, 1, 0, 3, true, renk2},
        {0, 1, 1, 1, true, renk2},
        {0, QVariant(), -1, QVariant(), true, QColor(1, 1, 1)},
        {0, 0, 1, 0, false, stock::kRenk1Default},
        {1, 1, 0, 3, false, QColor(2, 2, 2)},  // the second highlight without its setting: the grid's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.kampanya.toString().toStdString() << "/"
                                        << c.renk1.toString().toStdString() << "/" << c.renk2.toString().toStdString());
        // Without its setting the first highlight falls back to kRenk1Default. The second one
        // still overrides the campaign: row 1 with campaign 1 ends at QColor(2, 2, 2), not at the
        // campaign colour.
        settings.StyleRenk1 = c.withSettings ? std::optional(renk1) : std::nullopt;
        settings.StyleRenk2 = c.withSettings ? std::optional(renk2) : std::nullopt;
        EXPECT_EQ(stock::satirRengi(settings, c.row, c.kampanya, c.renk1, c.renk2), c.expected);
    }
}

TEST(ResultGridRules, PanelNumbers) {
    // Rates have four decimals and no zero in front of the comma; 36.123456 is rounded up in its
    // last place to 36,1235.
    EXPECT_EQ(stock::dovizText(0), ",0000");
    EXPECT_EQ(stock::dovizText(36.123456), "36,1235");
    EXPECT_EQ(stock::bilgiText(1234.5), "1.234,50");
    // A null value is shown as zero, so the panel does not stay blank.
    EXPECT_EQ(stock::bilgiText(QVariant()), "0,00");
}
