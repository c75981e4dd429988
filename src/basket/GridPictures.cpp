/*
 * Draws the pictures for grid cells, sized to the room a cell offers.
 */
#include "basket/GridPictures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace basket {

QPixmap checkPicture(bool checked, const QSize& room) {
    // At most 16 and never more than the shorter side; a cell without room gets a null pixmap.
    const int side = qMin(16, qMin(room.width(), room.height()));
    if (side <= 0) return {};
    const qreal ratio = qApp->devicePixelRatio();
    // Allocated in device pixels but painted in logical ones, so the mark stays sharp on scaled
    // screens.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, side, side);
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return pixmap;
}

ui::CellIconProvider marker(std::function<ui::Marker(const QVariant&)> of) {
    // The provider owns the mapping function, as it outlives this call.
    return [of = std::move(of)](const QVariant& value, const QSize& room) { return ui::markerIconIn(of(value), room); };
}

}  // namespace basket
