/*
 * Draws the marker pictures with QPainter and fits encoded pictures into a given space.
 * markerIconIn picks a height and calls markerIcon, which looks in the pixmap cache and on a miss
 * paints a transparent image through draw. That hands the marker to purchases, state or other by
 * its place in the enum. The shapes use a canvas 100 units high, 100 wide or 300 for purchases,
 * and the painter's scale turns units into pixels. The helpers leave their pen and brush set on
 * the shared painter, so the order of calls matters.
 */
#include "MarkerIcons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace ui {

namespace {

// Some of these colours are passed to equivalent by address, which holds because they live as long
// as the program.
const QColor kGreen(0x2e, 0x9e, 0x5b);
const QColor kAmber(0xf0, 0xa2, 0x02);
const QColor kBlue(0x2f, 0x7c, 0xd8);
const QColor kPurple(0x8e, 0x44, 0xad);
const QColor kTeal(0x13, 0x96, 0x96);
const QColor kIndigo(0x4b, 0x55, 0xb8);
const QColor kRed(0xd6, 0x3b, 0x3b);
const QColor kOrange(0xf0, 0x7c, 0x1e);
const QColor kSlate(0x6b, 0x78, 0x86);

QPen whitePen(double width) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A filled disc, the ground of most marks; drawn on a 100 x 100 canvas.
void disc(QPainter& p, const QColor& colour) {
    // The pen stays off and the brush keeps the disc's colour after the call, so a caller sets its
    // own pen before drawing lines.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(4, 4, 92, 92));
}

// Every case draws its disc first, since it would cover anything painted earlier. Closed shapes
// drawn afterwards are filled with the disc's own colour, so only their white outline shows.
void state(QPainter& p, Marker marker) {
    p.setBrush(Qt::NoBrush);
    switch (marker) {
    case Marker::InStock:
        disc(p, kGreen);
        p.setPen(whitePen(12));
        p.drawPolyline(QPolygonF({QPointF(28, 52), QPointF(44, 68), QPointF(73, 35)}));
        break;
    case Marker::Critical:
        disc(p, kAmber);
        p.setPen(whitePen(13));
        p.drawLine(QPointF(50, 24), QPointF(50, 56));
        // With the round cap a single point becomes a dot as wide as the pen, 13 units.
        p.drawPoint(QPointF(50, 76));
        break;
    case Marker::BeingSupplied:  // an arrow on its way
        disc(p, kBlue);
        p.setPen(whitePen(11));
        p.drawLine(QPointF(24, 50), QPointF(74, 50));
        p.drawPolyline(QPolygonF({QPointF(56, 32), QPointF(75, 50), QPointF(56, 68)}));
        break;
    case Marker::CallUs: {  // a handset
        disc(p, kPurple);
        QPainterPath handset;
        handset.moveTo(33, 25);
        handset.cubicTo(20, 40, 45, 78, 70, 72);
        p.setPen(whitePen(15));
        p.drawPath(handset);
        break;
    }
    case Marker::GoodsReceipt:  // a box taken in
        disc(p, kTeal);
        p.setPen(whitePen(8));
        p.drawRect(QRectF(28, 46, 44, 28));
        p.drawLine(QPointF(50, 18), QPointF(50, 46));
        p.drawPolyline(QPolygonF({QPointF(40, 36), QPointF(50, 46), QPointF(60, 36)}));
        break;
    case Marker::OnOrder:  // a clock: brought in when ordered
        disc(p, kIndigo);
        p.setPen(whitePen(8));
        p.drawEllipse(QRectF(22, 22, 56, 56));
        p.drawPolyline(QPolygonF({QPointF(50, 32), QPointF(50, 50), QPointF(63, 58)}));
        break;
    case Marker::OutOfStock:
        disc(p, kRed);
        p.setPen(whitePen(12));
        p.drawLine(QPointF(33, 33), QPointF(67, 67));
        p.drawLine(QPointF(67, 33), QPointF(33, 67));
        break;
    default: break;
    }
}

// A shopping basket in the 100 x 100 box at x.
void basket(QPainter& p, double x, const QColor& colour) {
    p.setPen(QPen(colour, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this is the
    // upper half of the circle. Its ends lie at y 34, and the round caps of the 8-unit pen reach
    // down to the basket's rim at 38.
    p.drawArc(QRectF(x + 30, 14, 40, 40), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(x + 10, 38), QPointF(x + 90, 38), QPointF(x + 78, 88), QPointF(x + 22, 88)}));
}

// Three slots: bought this year, bought last year, in the basket; an empty slot is a ring.
void purchases(QPainter& p, bool thisYear, bool lastYear, bool inBasket) {
    const QColor empty(0xc8, 0xcd, 0xd2);
    // x is the left edge of a slot 100 units wide. The circle is 72 across with 14 units of
    // margin, so neighbouring slots stay 28 units apart.
    auto slot = [&p, &empty](double x, bool on, const QColor& colour) {
        p.setPen(on ? Qt::NoPen : QPen(empty, 7));
        p.setBrush(on ? QBrush(colour) : Qt::NoBrush);
        p.drawEllipse(QRectF(x + 14, 14, 72, 72));
    };
    slot(0, thisYear, kGreen);
    slot(100, lastYear, kBlue);
    if (inBasket) {
        basket(p, 200, kOrange);
    } else {
        p.setPen(QPen(empty, 7));
        p.setBrush(Qt::NoBrush);
        // The same ring as an empty slot at x 200, hence 214.
        p.drawEllipse(QRectF(214, 14, 72, 72));
    }
}

// Two overlapping squares, the second painted over the first. The badge is optional: null leaves
// the plain mark, otherwise a disc of that colour with a white rim covers the lower right corner.
void equivalent(QPainter& p, const QColor* badge) {
    p.setPen(QPen(kBlue, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xd9, 0xe8, 0xfa));
    p.drawRoundedRect(QRectF(8, 8, 54, 54), 10, 10);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(36, 36, 54, 54), 10, 10);
    if (!badge) return;
    p.setPen(QPen(Qt::white, 6));
    p.setBrush(*badge);
    p.drawEllipse(QRectF(56, 56, 40, 40));
}

// The tag points left and its hole is painted white, not cut out. It leaves a white brush and no
// pen behind.
void tag(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath path;
    path.moveTo(6, 50);
    path.lineTo(34, 14);
    path.lineTo(94, 14);
    path.lineTo(94, 86);
    path.lineTo(34, 86);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(30, 50), 7, 7);
}

void other(QPainter& p, Marker marker) {
    switch (marker) {
    case Marker::Equivalent: equivalent(p, nullptr); break;
    case Marker::EquivalentInStock: equivalent(p, &kGreen); break;
    case Marker::EquivalentOutOfStock: equivalent(p, &kRed); break;
    case Marker::Complement:
        // The darker green sets this disc apart from the one of InStock.
        disc(p, kGreen.darker(115));
        p.setPen(whitePen(12));
        p.drawLine(QPointF(50, 26), QPointF(50, 74));
        p.drawLine(QPointF(26, 50), QPointF(74, 50));
        break;
    case Marker::NetPriceCampaign:  // a price tag with an equals sign: a fixed net price
        tag(p, kOrange);
        p.setPen(whitePen(9));
        p.drawLine(QPointF(50, 40), QPointF(80, 40));
        p.drawLine(QPointF(50, 60), QPointF(80, 60));
        break;
    case Marker::PercentCampaign:
        tag(p, QColor(0xc2, 0x18, 0x5b));
        p.setPen(whitePen(7));
        p.drawLine(QPointF(50, 74), QPointF(82, 26));
        // Drops the white brush left by tag; otherwise the two rings of the percent sign would be
        // filled discs.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(53, 34), 7, 7);
        p.drawEllipse(QPointF(79, 66), 7, 7);
        break;
    case Marker::SupplierStock: {  // a factory
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xb0, 0x5a, 0x2a));
        QPainterPath path;
        path.moveTo(6, 92);
        path.lineTo(6, 44);
        path.lineTo(34, 60);
        path.lineTo(34, 44);
        path.lineTo(62, 60);
        path.lineTo(62, 10);
        path.lineTo(92, 10);
        path.lineTo(92, 92);
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(Qt::white);
        // The three windows are 28 units apart, the same step as the roof's teeth.
        for (double x : {16.0, 44.0, 72.0}) p.drawRect(QRectF(x, 70, 10, 10));
        break;
    }
    case Marker::Note:
        p.setPen(QPen(QColor(0xb0, 0x8a, 0x00), 5));
        p.setBrush(QColor(0xff, 0xe0, 0x78));
        p.drawRoundedRect(QRectF(16, 6, 68, 88), 8, 8);
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x00), 6, Qt::SolidLine, Qt::RoundCap));
        for (double y : {30.0, 48.0, 66.0}) p.drawLine(QPointF(30, y), QPointF(70, y));
        break;
    case Marker::Camera:
        p.setPen(Qt::NoPen);
        p.setBrush(kSlate);
        p.drawRoundedRect(QRectF(4, 28, 92, 62), 12, 12);
        p.drawRoundedRect(QRectF(32, 14, 36, 22), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(50, 59), 21, 21);
        p.setBrush(QColor(0x9c, 0xc4, 0xf0));
        p.drawEllipse(QPointF(50, 59), 13, 13);
        break;
    case Marker::Lock:  // a padlock
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kSlate, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(28, 8, 44, 52), 0, 180 * 16);
        // The arc ends at y 34, and these legs carry the shackle on to 46, where the body, painted
        // later from y 44, covers their ends.
        p.drawLine(QPointF(28, 34), QPointF(28, 46));
        p.drawLine(QPointF(72, 34), QPointF(72, 46));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd9, 0x8e, 0x04));
        p.drawRoundedRect(QRectF(14, 44, 72, 50), 8, 8);
        p.setBrush(QColor(0x5a, 0x3a, 0x00));
        p.drawEllipse(QPointF(50, 64), 7, 7);
        p.drawRect(QRectF(47, 66, 6, 16));
        break;
    default: break;
    }
}

// Relies on the purchase markers standing together in the enum, from BoughtThisYear to
// BoughtBothYearsInBasket. A marker added between them would get the triple width.
bool isPurchase(Marker m) { return m >= Marker::BoughtThisYear && m <= Marker::BoughtBothYearsInBasket; }

void draw(QPainter& p, Marker marker) {
    switch (marker) {
    case Marker::BoughtThisYear: purchases(p, true, false, false); break;
    case Marker::BoughtLastYear: purchases(p, false, true, false); break;
    case Marker::InBasket: purchases(p, false, false, true); break;
    case Marker::BoughtBothYears: purchases(p, true, true, false); break;
    case Marker::BoughtThisYearInBasket: purchases(p, true, false, true); break;
    case Marker::BoughtLastYearInBasket: purchases(p, false, true, true); break;
    case Marker::BoughtBothYearsInBasket: purchases(p, true, true, true); break;
    default:
        // This range test also depends on the enum's order. A marker that neither function has a
        // case for leaves the image transparent.
        if (marker >= Marker::InStock && marker <= Marker::OutOfStock)
            state(p, marker);
        else
            other(p, marker);
    }
}

}  // namespace

QPixmap markerIcon(Marker marker, int height) {
    if (marker == Marker::None || height <= 0) return {};
    // The cache is shared by the whole application, so the key needs its prefix besides the marker
    // and the height. An entry may be evicted at any time and is then simply drawn again.
    const QString key = QStringLiteral("tesvira-marker-%1-%2").arg(int(marker)).arg(height);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    // Three slots at height 16 make an image of 48 x 16 pixels; at the scale of 0.16 the basket's
    // slot, at 200 units, starts at pixel 32.
    const int width = isPurchase(marker) ? 3 * height : height;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(height / 100.0, height / 100.0);
    draw(p, marker);
    // Painting has to be finished before the image is converted.
    p.end();
    cached = QPixmap::fromImage(image);
    QPixmapCache::insert(key, cached);
    return cached;
}

QPixmap markerIconIn(Marker marker, const QSize& room) {
    // In a room of 30 x 20 a square marker gets height 16, while a purchase marker gets 30 / 3 =
    // 10 and fills the width. A room too small for one pixel of height gives 0 or less, for which
    // markerIcon returns a null pixmap.
    int height = qMin(16, room.height());
    if (isPurchase(marker))
        height = qMin(height, room.width() / 3);
    else
        height = qMin(height, room.width());
    return markerIcon(marker, height);
}

// An empty room gives a null pixmap too. Small pictures are also enlarged: 40 x 20 in a room of
// 100 x 30 becomes 60 x 30. Nothing is cached here, so each call decodes the bytes again.
QPixmap pictureIn(const QByteArray& bytes, const QSize& room) {
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes) || room.isEmpty()) return {};
    return QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace ui
