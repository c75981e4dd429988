/*
 * Draws small pictures in grid cells in place of their text. install gives each marker column it
 * finds a delegate of its own kind; paint then draws the empty cell and centres on it whatever
 * marker returns for the raw value. The Picture kind decodes image bytes, while the others are
 * drawn by code when the value reads as 1. An empty pixmap means there is nothing to draw.
 */
#include "stock/GridMarkers.h"

#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>

namespace stock {

namespace {

// Compares as text, so the number 1 and the string " 1 " both count, while a null value does not.
bool isOne(const QVariant& value) { return value.toString().trimmed() == QLatin1String("1"); }

QPixmap drawn(const QSize& size, const std::function<void(QPainter&, const QRectF&)>& draw) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pulls the drawing area in by one pixel per side to leave room for the outlines: 16 by 16
    // leaves 14 by 14.
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1));
    return pixmap;
}

}  // namespace

GridMarkers::GridMarkers(Kind kind, QObject* parent) : QStyledItemDelegate(parent), m_kind(kind) {}

QPixmap GridMarkers::marker(Kind kind, const QVariant& value, const QSize& size) {
    if (kind == Picture) {
        QImage image;
        if (value.typeId() == QMetaType::QByteArray) image.loadFromData(value.toByteArray());
        // Covers both a value that isn't a byte array and bytes that can't be decoded.
        if (image.isNull()) return {};
        // Keeps the proportions, so a 100 by 50 image in a room of 26 by 26 becomes 26 by 13.
        return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (!isOne(value)) return {};
    switch (kind) {
    case Camera:
        return drawn(size, [](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(90, 90, 90));
            const QRectF body(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.65);
            p.drawRoundedRect(body, 2, 2);
            p.drawRect(
                QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.15, r.width() * 0.35, r.height() * 0.2));
            p.setBrush(QColor(200, 220, 255));
            p.drawEllipse(body.center(), body.height() * 0.32, body.height() * 0.32);
        });
    case Note:
        return drawn(size, [](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(150, 120, 0), 1));
            p.setBrush(QColor(255, 230, 120));
            p.drawRect(r.adjusted(r.width() * 0.15, 0, -r.width() * 0.15, 0));
            for (int i = 1; i <= 3; ++i) {
                // Dividing by 4.5 leaves space under the third line: at a height of 14 they lie
                // about 3.1, 6.2 and 9.3 below the top.
                const double y = r.top() + r.height() * i / 4.5;
                p.drawLine(QPointF(r.left() + r.width() * 0.3, y), QPointF(r.right() - r.width() * 0.3, y));
            }
        });
    case Complement:
        return drawn(size, [](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(0, 110, 60), 2));
            p.setBrush(Qt::NoBrush);
            // The two ellipses overlap in the middle fifth of the width, and without a fill both
            // outlines stay visible.
            p.drawEllipse(QRectF(r.left(), r.top() + r.height() * 0.25, r.width() * 0.6, r.height() * 0.5));
            p.drawEllipse(
                QRectF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.25, r.width() * 0.6, r.height() * 0.5));
        });
    case Factory:
        return drawn(size, [](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(120, 40, 0), 1));
            p.setBrush(QColor(190, 90, 40));
            QPainterPath path;
            // Runs clockwise from the bottom left: two sloping roof sections, then a full-height
            // block over the right 30 percent.
            path.moveTo(r.left(), r.bottom());
            path.lineTo(r.left(), r.top() + r.height() * 0.4);
            path.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.6);
            path.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.4);
            path.lineTo(r.left() + r.width() * 0.7, r.top() + r.height() * 0.6);
            path.lineTo(r.left() + r.width() * 0.7, r.top());
            path.lineTo(r.right(), r.top());
            path.lineTo(r.right(), r.bottom());
            path.closeSubpath();
            p.drawPath(path);
        });
    // Already answered above; listed so that the switch names this kind too.
    case Picture: break;
    }
    return {};
}

void GridMarkers::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cell's background and selection without its text.
    QStyleOptionViewItem plain = option;
    // Fills in text and icon from the model, so they have to be cleared after this call.
    initStyleOption(&plain, index);
    plain.text.clear();
    plain.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    const QVariant value = index.data(ui::DataGridModel::RawValueRole);
    // A picture may fill the cell less two pixels per side, so an 80 by 30 cell gives 76 by 26.
    const QSize room = m_kind == Picture ? option.rect.size() - QSize(4, 4) : QSize(16, 16);
    const QPixmap pixmap = marker(m_kind, value, room);
    if (pixmap.isNull()) return;
    const QRect target(QPoint(0, 0), pixmap.size());
    painter->drawPixmap(QStyle::alignedRect(option.direction, Qt::AlignCenter, target.size(), option.rect), pixmap);
}

GridMarkers* GridMarkers::install(ui::DataGrid& grid) {
    QTableView* view = grid.view();
    GridMarkers* picture = nullptr;
    const struct {
        const char* column;
        Kind kind;
    } markers[] = {{"grdAramaViewResim", Camera},
                   {"grdAramaViewStokNot", Note},
                   {"grdAramaViewtamamlayici", Complement},
                   {"grdAramaViewFabrikaStok", Factory}};
    for (const auto& m : markers) {
        const int column = grid.model()->columnOf(QString::fromLatin1(m.column));
        // A grid without this column is skipped; if it is the picture column, the function returns
        // null.
        if (column < 0) continue;
        auto* delegate = new GridMarkers(m.kind, view);
        // The view doesn't take ownership of a delegate; having the view as parent is what deletes
        // it.
        view->setItemDelegateForColumn(column, delegate);
        if (m.kind == Camera) picture = delegate;
    }
    return picture;
}

}  // namespace stock
