#pragma once

#include "platform/ui/MarkerIcons.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace core {

// A stock state as the results carry it (stok_durum, stok_durum1, stok_durum2 and the
// basket's status columns).
struct StockStatus {
    QString code;           // "1VAR", ...
    QString hint;           // what a customer reads on the cell; empty for "3ARA" (see below)
    QString legendCaption;  // empty: not in the legend
    QString criterion;      // the same state in the search criteria: "S1", ...
    ui::Marker marker;
};

// In the order of the legend.
const QList<StockStatus>& stockStatuses();
// nullptr for any other code (leading and trailing blanks do not count).
const StockStatus* stockStatus(const QString& code);
ui::Marker stockStatusMarker(const QVariant& code);
ui::Marker stockCriterionMarker(const QString& criterion);

// The legend's own text for "3ARA"; an edition may show another text in its place.
inline const QString kArayinizCaption = QStringLiteral("Arayınız..");
// A customer's hint of a status cell: the state's text, for "3ARA" the legend's `arayiniz`
// text; empty for an unknown code.
QString stockStatusHint(const QVariant& code, const QString& arayiniz);
// The third warehouse's status, whatever it says.
inline const QString kTeminSuresiHint = QStringLiteral("Temin süresi minumum 15 gündür");

// STOKICON: the digits 1 bought this year, 2 bought last year, 3 in the basket now; only
// the seven combinations in this order have a picture and a hint.
ui::Marker stokIconMarker(const QVariant& value);
QString stokIconHint(const QVariant& value);

// muadil: "1" an equivalent is in stock, "2" one exists but is not; the setting
// MuadilVarYok tells the two apart, otherwise both read the same.
ui::Marker muadilMarker(const QVariant& value, bool muadilVarYok);
QString muadilHint(const QVariant& value, bool muadilVarYok);
// tamamlayici above 0: complementary products exist.
ui::Marker tamamlayiciMarker(const QVariant& value);
QString tamamlayiciHint(const QVariant& value);
// KAMPANYA: 1 a net-price campaign, 2 a percentage campaign.
ui::Marker kampanyaMarker(const QVariant& value);
QString kampanyaHint(const QVariant& value);

// The flags that are set by the value 1, as a number or as text (TSTOKDURUM, STOKNOT, IMG).
bool isSetFlag(const QVariant& value);
// A numeric field above 0; empty and non-numeric values are not.
bool isAboveZero(const QVariant& value);

}  // namespace core
