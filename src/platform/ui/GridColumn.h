#pragma once

#include <QList>
#include <QString>
#include <Qt>

namespace ui {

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
};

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
