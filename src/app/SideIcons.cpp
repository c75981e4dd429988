/*
 * Paints an icon the first time a sign and colour are asked for and hands out the stored one
 * afterwards. It needs the QApplication to exist, for the pixmap and the font.
 */
#include "app/SideIcons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace app {

QIcon sideIcon(QChar sign, QColor colour) {
    static QHash<QString, QIcon> icons;
    const QString key = QString(sign) + colour.name();
    auto it = icons.find(key);
    if (it != icons.end()) return *it;
    QPixmap pixmap(40, 40);
    // 40 pixels at ratio 2 give a drawing area of 20 by 20, so the disc of 18 keeps a margin of 1.
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 18, 18));
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QString(sign));
    // Painting must end before the pixmap is copied into the icon.
    p.end();
    return *icons.insert(key, QIcon(pixmap));
}

}  // namespace app
