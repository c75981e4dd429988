#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>

namespace ui {

// The pictures of the grids' marker columns and legends, one per meaning. Which value of
// which field means what is decided by the caller; here they are only drawn.
enum class Marker {
    None,
    // stock states
    InStock,
    Critical,
    BeingSupplied,
    CallUs,
    GoodsReceipt,
    OnOrder,
    OutOfStock,
    // purchases and basket, in every combination
    BoughtThisYear,
    BoughtLastYear,
    InBasket,
    BoughtBothYears,
    BoughtThisYearInBasket,
    BoughtLastYearInBasket,
    BoughtBothYearsInBasket,
    // equivalents: one common mark, or split by whether one is in stock
    Equivalent,
    EquivalentInStock,
    EquivalentOutOfStock,
    Complement,
    NetPriceCampaign,
    PercentCampaign,
    SupplierStock,
    Note,
    Camera,
    Lock,
};

// The picture of a marker, `height` pixels high; the purchase markers are three slots wide,
// the others square. A null pixmap for None. Drawn once per marker and size, then shared.
QPixmap markerIcon(Marker marker, int height = 16);
// The same in the largest size that fits `room` (at most 16 pixels high).
QPixmap markerIconIn(Marker marker, const QSize& room);
// An encoded picture (a JPEG from the server) scaled into `room`, keeping its shape; null
// when the bytes are no picture.
QPixmap pictureIn(const QByteArray& bytes, const QSize& room);

}  // namespace ui
