/*
 * Paints a round message picture into an off-screen image and returns it as a pixmap. messageIcon
 * clears the image, sets a scale so that all further drawing is in units of a 100 x 100 canvas,
 * fills the disc in the colour colourOf gives for the kind, and then lets drawMark lay the white
 * shape over it. Nothing is cached, so each call paints afresh.
 */
#include "MessageIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

QColor colourOf(MessageIcon kind) {
    switch (kind) {
    case MessageIcon::Success: return QColor(0x2e, 0x9e, 0x5b);
    case MessageIcon::Attention: return QColor(0xf0, 0xa2, 0x02);
    case MessageIcon::Warning: return QColor(0xd6, 0x3b, 0x3b);
    case MessageIcon::Question: return QColor(0x2f, 0x7c, 0xd8);
    }
    return Qt::gray;
}

// The white mark, drawn on a 100 x 100 canvas.
void drawMark(QPainter& p, MessageIcon kind) {
    QPen pen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case MessageIcon::Success:
        p.drawPolyline(QPolygonF({QPointF(29, 52), QPointF(44, 67), QPointF(72, 36)}));
        break;
    case MessageIcon::Attention:
        p.drawLine(QPointF(50, 26), QPointF(50, 58));
        // The dot is filled without an outline: the 11-unit pen still set from the line would
        // widen its radius from 6.5 to 12.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(50, 74), 6.5, 6.5);
        break;
    case MessageIcon::Warning:
        p.drawLine(QPointF(34, 34), QPointF(66, 66));
        p.drawLine(QPointF(66, 34), QPointF(34, 66));
        break;
    case MessageIcon::Question: {
        QPainterPath hook;
        hook.moveTo(36, 40);
        hook.cubicTo(36, 20, 66, 20, 65, 39);
        hook.cubicTo(64, 50, 50, 50, 50, 62);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(50, 77), 6.5, 6.5);
        break;
    }
    }
}

}  // namespace

QPixmap messageIcon(MessageIcon kind, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 48 the factor is 0.48: the 96-unit disc becomes about 46 pixels wide, and the
    // 11-unit pen of drawMark about 5.
    p.scale(size / 100.0, size / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(colourOf(kind));
    p.drawEllipse(QRectF(2, 2, 96, 96));
    drawMark(p, kind);
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace ui
