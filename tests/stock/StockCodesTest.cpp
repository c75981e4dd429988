/*
 * Checks the core functions that turn a raw code value, handed over as a QVariant, into a hint
 * text and a ui::Marker. Hint and marker come from separate functions, so the tables put the same
 * value through both to keep text and icon in step. A value outside the known set must give an
 * empty hint and Marker::None. The tests share no state and can run in any order.
 */
#include "core/stockinfo/StockCodes.h"

#include <gtest/gtest.h>

using ui::Marker;

TEST(StockCodes, ACustomerReadsTheStatesTextAndCallUsTakesTheLegendsText) {
    const struct {
        // Held as a QVariant rather than a string so that a null value can stand as a row of its
        // own.
        QVariant code;
        const char* hint;
        Marker marker;
    } cases[] = {
        {"1VAR", "Stok Var", Marker::InStock},
        {"2KRT", "Stok Kritik Miktarda", Marker::Critical},
        {"3YOL", "Stok Tedarik Sürecinde", Marker::BeingSupplied},
        {"3ARA", "2 Güne Tedarik", Marker::CallUs},
        {"3MAL", "Mal Kabul Aşamasında.", Marker::GoodsReceipt},
        {"4SU ", "Sipariş Üzerine Getirtilir.", Marker::OnOrder},  // a padded code is the same code
        {"5YOK", "Stok Yok", Marker::OutOfStock},
        {"6XYZ", "", Marker::None},
        {"1var", "", Marker::None},
        {QVariant(), "", Marker::None},
    };
    for (const auto& c : cases) {
        // Names the code in a failure message, since the rows share the same two checks; the null
        // row shows up as an empty trace.
        SCOPED_TRACE(c.code.toString().toStdString());
        // The second argument is the legend's caption. It comes back for 3ARA alone; the other
        // rows get the same caption and must ignore it, so 1VAR still reads "Stok Var".
        EXPECT_EQ(core::stockStatusHint(c.code, "2 Güne Tedarik"), QString::fromUtf8(c.hint));
        EXPECT_EQ(core::stockStatusMarker(c.code), c.marker);
    }
    // A different caption gives a different hint for the same code, which shows that the text for
    // 3ARA is taken from the argument and not from a fixed table.
    EXPECT_EQ(core::stockStatusHint("3ARA", core::kArayinizCaption), "Arayınız..");
}

TEST(StockCodes, TheSearchCriteriaCodesShowTheSameStates) {
    // The criterion numbers do not follow the leading digit of the codes: S4 pairs with 4SU and S5
    // with 5YOK, but S6 and S7 go back to 3ARA and 3MAL.
    const std::pair<const char*, const char*> same[] = {{"S1", "1VAR"}, {"S2", "2KRT"}, {"S3", "3YOL"}, {"S4", "4SU"},
                                                        {"S5", "5YOK"}, {"S6", "3ARA"}, {"S7", "3MAL"}};
    // Only agreement between the two functions is checked here; which marker a code such as 1VAR
    // has is settled in the first test.
    for (const auto& [criterion, code] : same)
        EXPECT_EQ(core::stockCriterionMarker(criterion), core::stockStatusMarker(code)) << criterion;
    EXPECT_EQ(core::stockCriterionMarker("S8"), Marker::None);
}

TEST(StockCodes, LegendCaptionsInTheirOrder) {
    QStringList captions;
    // States with an empty caption have no place in the legend and are skipped. The list
    // comparison below is sensitive to order and length, so moving an entry in stockStatuses()
    // changes the result.
    for (const core::StockStatus& s : core::stockStatuses())
        if (!s.legendCaption.isEmpty()) captions << s.legendCaption;
    EXPECT_EQ(captions,
              (QStringList{"Stok Var", "Kritik Miktar", "Tedarik Sürecinde", "Arayınız..", "Sipariş İle", "Stok Yok"}));
}

TEST(StockCodes, PurchaseAndBasketMarkerOnlyForItsSevenValues) {
    // The digits combine in rising order: 1 is this year, 2 last year, 3 the basket, so 13 means
    // bought this year and in the basket. The value is matched whole, not digit by digit, which is
    // why 21 gives nothing. The number 13 must read the same as the text "13".
    const struct {
        QVariant value;
        const char* hint;
        Marker marker;
    } cases[] = {
        {"1", "Bu sene almış", Marker::BoughtThisYear},
        {"2", "Geçen sene almış", Marker::BoughtLastYear},
        {"3", "Sepette var", Marker::InBasket},
        {"12", "Bu Sene ve geçen sene almış", Marker::BoughtBothYears},
        {"13", "Bu Sene almış ve sepette var", Marker::BoughtThisYearInBasket},
        {"23", "Geçen Sene almış ve sepette var", Marker::BoughtLastYearInBasket},
        {"123", "Bu Sene, geçen sene almış ve sepette var", Marker::BoughtBothYearsInBasket},
        {13, "Bu Sene almış ve sepette var", Marker::BoughtThisYearInBasket},
        {"21", "", Marker::None},
        {"0", "", Marker::None},
        {"", "", Marker::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(core::stokIconHint(c.value), QString::fromUtf8(c.hint));
        EXPECT_EQ(core::stokIconMarker(c.value), c.marker);
    }
}

TEST(StockCodes, EquivalentsAreToldApartOnlyWithTheSetting) {
    // With the setting on, 1 and 2 get different texts and markers; with it off both fall back to
    // the plain "Muadili var". A 0 means no equivalent either way.
    const struct {
        QVariant value;
        bool setting;
        const char* hint;
        Marker marker;
    } cases[] = {
        {"1", true, "Muadili var, stokta mevcut", Marker::EquivalentInStock},
        {"2", true, "Muadili var, stokta mevcut değil", Marker::EquivalentOutOfStock},
        {"1", false, "Muadili var", Marker::Equivalent},
        {2, false, "Muadili var", Marker::Equivalent},
        {"0", true, "", Marker::None},
        {"0", false, "", Marker::None},
    };
    for (const auto& c : cases) {
        // The value "1" appears under both settings, so the trace needs the suffix to tell the
        // rows apart.
        SCOPED_TRACE(c.value.toString().toStdString() + (c.setting ? " on" : " off"));
        EXPECT_EQ(core::muadilHint(c.value, c.setting), QString::fromUtf8(c.hint));
        EXPECT_EQ(core::muadilMarker(c.value, c.setting), c.marker);
    }
}

TEST(StockCodes, ComplementsCampaignsAndFlags) {
    EXPECT_EQ(core::tamamlayiciHint(1), "Tamamlayıcısı var");
    EXPECT_EQ(core::tamamlayiciHint(3), "Tamamlayıcısı var");
    EXPECT_EQ(core::tamamlayiciMarker(2), Marker::Complement);
    EXPECT_EQ(core::tamamlayiciHint(0), "");
    EXPECT_EQ(core::tamamlayiciMarker(QVariant()), Marker::None);

    EXPECT_EQ(core::kampanyaHint(1), "Net Fiyat Kampanyası");
    EXPECT_EQ(core::kampanyaHint(2), "Yüzde Kampanyası");
    EXPECT_EQ(core::kampanyaHint(0), "");
    EXPECT_EQ(core::kampanyaMarker(1), Marker::NetPriceCampaign);
    // A whole number that arrives as a double must still match: 2.0 counts as 2.
    EXPECT_EQ(core::kampanyaMarker(2.0), Marker::PercentCampaign);
    EXPECT_EQ(core::kampanyaMarker(3), Marker::None);

    // Only 1 counts as set, as text or as number. A 2 is not set, unlike in tamamlayiciMarker
    // above, where 2 still gives the marker.
    EXPECT_TRUE(core::isSetFlag("1"));
    EXPECT_TRUE(core::isSetFlag(1));
    EXPECT_FALSE(core::isSetFlag("0"));
    EXPECT_FALSE(core::isSetFlag(2));
    EXPECT_FALSE(core::isSetFlag(QVariant()));
}
