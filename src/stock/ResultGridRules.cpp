/*
 * Turns the values of a result row into hint texts, cell styles and row colours, without touching
 * a widget or the database. The price hints share one number format, and the row colour is found
 * by letting later rules overwrite earlier ones.
 */
#include "stock/ResultGridRules.h"

#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/DisplayFormat.h"

#include <QStringList>

namespace stock {

namespace {

const QString kPriceFormat = QStringLiteral("###,##0.00");

QString price(double value) { return ui::DisplayFormat::formatFloat(kPriceFormat, value); }

}  // namespace

// Rates of 20, 0 and 5 leave two entries joined by one "+"; when no rate is above 0, nothing
// follows the percent sign.
QString listeFiyatiHint(const QList<double>& rates, double netMaliyet, double kdvNetMaliyet) {
    QStringList shown;
    for (double rate : rates)
        if (rate > 0) shown << ui::DisplayFormat().format(rate);
    return QStringLiteral("İskonto : %") + shown.join(QLatin1Char('+')) + QStringLiteral("\r\r") +
           QStringLiteral("Net Fiyat : ") + price(netMaliyet) + QStringLiteral(" TL") + QStringLiteral("\r") +
           QStringLiteral("KDV'li Net Fiyat : ") + price(kdvNetMaliyet) + QStringLiteral(" TL");
}

// A field that is empty or not a number converts to 0, so such a rate drops out of the list.
QString listeFiyatiHint(const ui::GridCell& cell) {
    QList<double> rates;
    for (const char* field : {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"})
        rates << cell.field(QString::fromLatin1(field)).toDouble();
    return listeFiyatiHint(rates, cell.field(QStringLiteral("netmaliyet")).toDouble(),
                           cell.field(QStringLiteral("KDVNETMALIYET")).toDouble());
}

QString sizinFiatHint(double kdvNetMaliyet) { return price(kdvNetMaliyet); }

ui::CellStyle bakiyeStyle(const QVariant& balance) {
    if (core::isAboveZero(balance)) return {QColor(0x79, 0xff, 0x79), Qt::black};
    return {QColor(0xff, 0x5b, 0x5b), Qt::white};
}

// Row 3 starts with FP_GridNextColor; KAMPANYA 1 turns it to FP_GridKmpColor, and RENK1 1 then to
// StyleRenk1. RENK2 above 0 without its setting goes back to the alternating colour, even over a
// campaign.
QColor satirRengi(const core::TProperties& settings, int row, const QVariant& kampanya, const QVariant& renk1,
                  const QVariant& renk2) {
    const QColor alternating = row % 2 == 0 ? settings.FP_GridFirstColor : settings.FP_GridNextColor;
    QColor colour = alternating;
    if (core::isAboveZero(kampanya)) colour = settings.FP_GridKmpColor;
    if (core::isAboveZero(renk1)) colour = settings.StyleRenk1.value_or(kRenk1Default);
    if (core::isAboveZero(renk2)) colour = settings.StyleRenk2.value_or(alternating);
    return colour;
}

QString dovizText(double rate) { return ui::DisplayFormat::formatFloat(QStringLiteral("##.0000"), rate); }

// A null or non-numeric value is shown as zero.
QString bilgiText(const QVariant& value) {
    return ui::DisplayFormat::formatFloat(QStringLiteral(",0.00;-,0.00"), value.toDouble());
}

}  // namespace stock
