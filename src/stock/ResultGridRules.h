#pragma once

#include "platform/db/DataSet.h"
#include "platform/ui/GridColumn.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

namespace core {
class TProperties;
}

namespace stock {

// What the result grid's cells say and how they look, as plain rules. Hints use "\r" as
// their line break.

// "İskonto : %" and the rates above 0 joined by "+", an empty line, then the net price and
// the net price with VAT.
QString listeFiyatiHint(const QList<double>& rates, double netMaliyet, double kdvNetMaliyet);
// The same from a result row: oran1, oran2, oran3, oran4, ORAN5, ORAN6, ORAN7.
QString listeFiyatiHint(const ui::GridCell& cell);
// The price with VAT, "###,##0.00".
QString sizinFiatHint(double kdvNetMaliyet);


// Balance cells: above 0 green with black text, anything else (0, negative, empty) red
// with white text.
ui::CellStyle bakiyeStyle(const QVariant& balance);

// The background of a result row: the alternating colours, then the campaign colour for
// KAMPANYA above 0, then StyleRenk1 for RENK1 above 0, then StyleRenk2 for RENK2 above 0,
// a later rule over an earlier one. A highlight style without its setting has its default
// colour: light blue for the first, the alternating colour for the second.
QColor satirRengi(const core::TProperties& settings, int row, const QVariant& kampanya, const QVariant& renk1,
                  const QVariant& renk2);
inline const QColor kRenk1Default{0x91, 0xc8, 0xff};

// A currency rate in the panel's form "##.0000".
QString dovizText(double rate);
// The product-information panel's numbers: two decimals.
QString bilgiText(const QVariant& value);

}  // namespace stock
