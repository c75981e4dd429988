#pragma once

#include "platform/db/DataSet.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <Qt>
#include <functional>

namespace ui {

// A cell as its providers see it: the row of the grid's data set and the cell's own value.
struct GridCell {
    const db::DataSet& rows;
    int row;
    QVariant value;  // null for a row style
    // Another field of the same row; throws db::DbError for a field the data set lacks.
    QVariant field(const QString& name) const { return rows.value(row, name); }
    // The same, null when the data set lacks the field (for styles, which must not throw).
    QVariant fieldIfAny(const QString& name) const {
        const int column = rows.columnIndex(name);
        return column < 0 ? QVariant() : rows.value(row, column);
    }
};

// Colours of a cell; an invalid colour keeps the grid's own.
struct CellStyle {
    QColor background;
    QColor foreground;
    bool isDefault() const { return !background.isValid() && !foreground.isValid(); }
};

// The hint of a cell, asked for each time the pointer rests on it. Whatever it throws
// reaches the application's error handler.
using CellHintProvider = std::function<QString(const GridCell& cell)>;
// The picture of a value, fitted into `room`; a null pixmap for none. Errors mean none.
using CellIconProvider = std::function<QPixmap(const QVariant& value, const QSize& room)>;
// Colours of a cell or of a whole row. Errors mean the default look.
using CellStyleProvider = std::function<CellStyle(const GridCell& cell)>;

// One column of a DataGrid.
struct GridColumn {
    QString id;             // component name ("grdAramaViewStokAdi"), unique in its grid
    QString caption;        // header text
    QString field;          // bound field of the data set
    QString displayFormat;  // DisplayFormat pattern for numbers; empty: general
    Qt::Alignment alignment;  // empty: numbers right, everything else left
    QString headerHint;     // tool tip of the header
    bool visible = true;
    int width = 0;          // pixels; 0 keeps the view's default
    int position = -1;      // visual index among all columns; -1 appends
    CellHintProvider hint = {};    // empty: no cell hint
    CellIconProvider icons = {};   // set: the cell shows its picture and no text
    CellStyleProvider style = {};  // over the row's style
    QString nullText = {};  // what an empty value of the field shows; empty: nothing
    // What a screen reader reads for a cell that shows a picture; empty: the cell's hint.
    CellHintProvider accessibleText = {};
    // The picture is a check mark: the cell reports itself checked when its value is not 0.
    bool checkMark = false;
    Qt::Alignment headerAlignment = {};  // empty: left
};

// A column bound to a field, named as the program names its grid columns: the grid's
// component name followed by the field ("grdOnline" + "cari_kod").
inline GridColumn fieldColumn(const QString& grid, const char* field, const char* caption, int width = 0,
                              const QString& format = {}) {
    GridColumn c;
    c.id = grid + QString::fromLatin1(field);
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.displayFormat = format;
    return c;
}

// One change to a grid's columns, so that layouts and profiles can be kept as data.
struct ColumnOp {
    enum Kind { Show, Hide, Caption, HeaderHint, Rebind, Move, Format, Align, Width };
    Kind kind = Show;
    QString column;  // the column's id
    QString text;    // Caption, HeaderHint, Rebind (field), Format
    int number = 0;  // Move (position), Width
    Qt::Alignment alignment;  // Align

    static ColumnOp show(const QString& id) { return {Show, id, {}, 0, {}}; }
    static ColumnOp hide(const QString& id) { return {Hide, id, {}, 0, {}}; }
    static ColumnOp caption(const QString& id, const QString& text) { return {Caption, id, text, 0, {}}; }
    static ColumnOp headerHint(const QString& id, const QString& text) { return {HeaderHint, id, text, 0, {}}; }
    static ColumnOp rebind(const QString& id, const QString& field) { return {Rebind, id, field, 0, {}}; }
    static ColumnOp move(const QString& id, int position) { return {Move, id, {}, position, {}}; }
    static ColumnOp format(const QString& id, const QString& pattern) { return {Format, id, pattern, 0, {}}; }
    static ColumnOp align(const QString& id, Qt::Alignment a) { return {Align, id, {}, 0, a}; }
    static ColumnOp width(const QString& id, int pixels) { return {Width, id, {}, pixels, {}}; }
};

using ColumnOps = QList<ColumnOp>;

}  // namespace ui
