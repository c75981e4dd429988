/*
 * Drives the stock information panels through their public setters and reads the result back from
 * child widgets found by object name. Those names are therefore part of what is tested, and
 * renaming a child in a panel breaks the lookups here. Expected texts are in Turkish number
 * format, with a dot for thousands and a comma for decimals. Most checks work on widgets that are
 * never shown, so visibility is asked relative to the panel itself.
 */
#include "AccessibleNamesCheck.h"
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/settings/TProperties.h"
#include "platform/ui/AccessibleNames.h"
#include "stock/StockInfoPanels.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives back a marker text when no such box exists, so a missing box cannot pass for an empty one
// where "" is expected.
QString boxText(QWidget& parent, const char* name) {
    auto* box = parent.findChild<QLineEdit*>(name);
    return box ? box->text() : QStringLiteral("<missing %1>").arg(name);
}

}  // namespace

TEST(ProductInfoPanel, ShowsTheRowsPricesAndDiscountsWithTwoDecimals) {
    stock::ProductInfoPanel panel;
    EXPECT_EQ(panel.title(), "Ürün Bilgileri (F12)");
    // The rates spread over two groups of boxes: oran1 to oran3 go to numGenel1 to numGenel3, and
    // the numSatir boxes start at oran4. So 2.5 in oran4 shows in numSatir1 and 1 in ORAN7 in
    // numSatir4.
    const db::DataSet rows = makeDataSet(
        {"LISTE_FIAT", "oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7", "netmaliyet", "KDVNETMALIYET"},
        {{1234.5, 10, 5, 0, 2.5, 0, 0, 1, 1000.0, 1200.0}});
    panel.showRow(rows, 0);
    const std::pair<const char*, const char*> expected[] = {
        {"numListPrice", "1.234,50"}, {"numGenel1", "10,00"},
        {"numGenel2", "5,00"},        {"numGenel3", "0,00"},
        {"numSatir1", "2,50"},        {"numSatir4", "1,00"},
        {"numNetCost", "1.000,00"},   {"numNetCostWithVat", "1.200,00"}};
    for (const auto& [name, text] : expected) EXPECT_EQ(boxText(panel, name), QString::fromUtf8(text)) << name;
    // Row -1 stands for no current row. The boxes were filled just before, so an empty text proves
    // they were cleared.
    panel.showRow(rows, -1);
    EXPECT_EQ(boxText(panel, "numListPrice"), "");
    ui::giveAccessibleNames(&panel);
    EXPECT_EQ(unnamedControls(&panel), QStringList{});
}

TEST(ProductInfoPanel, TheMemoCanBeReadButNotCopied) {
    stock::ProductInfoPanel panel;
    panel.show();
    panel.setMemo("Ürün: Fren balatası");
    QPlainTextEdit* memo = panel.mmBilgi();
    memo->selectAll();
    // A known text goes on the clipboard after everything in the memo is selected, so any copy
    // that got through would replace it and be seen.
    QApplication::clipboard()->setText("önceki");
    for (Qt::KeyboardModifiers modifier :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        // Sends the press alone, without a release, because the release has an effect of its own
        // that is checked below.
        QTest::keyPress(memo, Qt::Key_C, modifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "önceki");  // Ctrl+C and Ctrl+Shift+C copy nothing
    }
    QTest::keyRelease(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "");  // whatever was there goes on a key release
    // Closes the other way to a copy, the edit's standard context menu with its Copy entry.
    EXPECT_EQ(memo->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(CurrencyRates, RatesInTheirFourDecimalFormEvenWhenMissing) {
    stock::CurrencyRates panel;
    EXPECT_EQ(panel.title(), "Döviz Kurları");
    EXPECT_FALSE(panel.isVisibleTo(nullptr));
    // Four decimals are always written out, so 35.214 becomes 35,2140. A zero rate has no digit
    // before the comma and shows as ,0000 instead of a blank box.
    panel.setRates(35.214, 0);
    EXPECT_EQ(boxText(panel, "edtEuroRate"), "35,2140");
    EXPECT_EQ(boxText(panel, "edtDollarRate"), ",0000");
    ui::giveAccessibleNames(&panel);
    EXPECT_EQ(unnamedControls(&panel), QStringList{});
}

TEST(StockLegend, EquivalentsEntriesFollowTheSettingAndTheCampaignTakesItsColour) {
    // Declared before the settings, so it is in place when they are built and outlives them.
    ScopedLocalFiles files;
    core::TProperties settings;
    stock::StockLegend legend;
    // Joins text and tooltip with a bar, or returns an empty string when the label is absent or
    // hidden. Asking with isVisibleTo(&legend) works although the legend is never shown, where
    // isVisible() would be false for every label.
    auto visibleText = [&legend](const char* name) {
        auto* l = legend.findChild<QLabel*>(name);
        return l && l->isVisibleTo(&legend) ? l->text() + "|" + l->toolTip() : QString();
    };
    EXPECT_EQ(legend.lblStokDurumInfoArayiniz()->text(), "Arayınız..");
    // Nothing after the bar means the label has no tooltip.
    EXPECT_EQ(visibleText("lblLegendOnOrder"), "Sipariş İle|");
    settings.MuadilVarYok = true;
    settings.FP_GridKmpColor = QColor(0x12, 0x34, 0x56);
    legend.apply(settings);
    EXPECT_EQ(visibleText("lblLegendEquivalent"), "");
    EXPECT_EQ(visibleText("lblLegendEquivalentInStock"), "Muadili var|Muadili var Stokta mevcut");
    EXPECT_EQ(visibleText("lblLegendEquivalentOutOfStock"), "Muadili var|Muadili var Stokta mevcut değil");
    // The three colour parts 0x12, 0x34 and 0x56 must come out as #123456 in the label's style
    // sheet.
    EXPECT_TRUE(legend.findChild<QLabel*>("lblLegendCampaign")->styleSheet().contains("#123456"));
    settings.MuadilVarYok = false;
    // Applied again to the same legend, to show that the switch also works backwards: the single
    // entry returns and the split one goes.
    legend.apply(settings);
    EXPECT_EQ(visibleText("lblLegendEquivalent"), "Muadili var|Muadili var");
    EXPECT_EQ(visibleText("lblLegendEquivalentInStock"), "");
}
