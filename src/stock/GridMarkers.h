#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

namespace ui {
class DataGrid;
}

namespace stock {

// The result grid's marker columns that are drawn rather than written: a camera for a
// picture, a note, the complements mark and the factory stock (each when the value is 1),
// and the picture itself in the catalogue view.
class GridMarkers : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Kind { Camera, Note, Complement, Factory, Picture };

    GridMarkers(Kind kind, QObject* parent);

    void setKind(Kind kind) { m_kind = kind; }
    Kind kind() const { return m_kind; }

    // What a cell of this kind shows for a value; a null pixmap for nothing.
    static QPixmap marker(Kind kind, const QVariant& value, const QSize& size = QSize(16, 16));

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Puts the markers on the result grid's columns; returns the picture column's delegate.
    static GridMarkers* install(ui::DataGrid& grid);

private:
    Kind m_kind;
};

}  // namespace stock
