#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

namespace report {

// A report layout, read from a .rpt text. One statement per line, "#" starts a comment:
//
//   report name=Ekstre page=A4 orientation=portrait margins=12,10,12,10 font="DejaVu Sans" size=9
//   band pageHeader height=20
//   text  x=0 y=0 w=186 h=8 align=center size=14 bold text="[FirmaUnvan]"
//   band data dataset=frxGecenSene height=5
//   field x=150 y=0 w=36 h=5 align=right value=BAKIYE format="%2.2n"
//   band summary height=8
//   field x=150 y=1 w=36 h=5 align=right value=BORC sum format=",0.00;-,0.00"
//   band pageFooter height=6
//   text  x=0 y=0 w=186 h=5 align=right text="Sayfa [Page#] / [TotalPages#]"
//
// Bands: reportHeader (first page, under the page header), pageHeader, columnHeader (every
// page), groupHeader/groupFooter group=FIELD (outer to inner as written; a new group starts
// when the field changes), data (one row each), summary (after the rows), pageFooter (at
// the bottom of every page). Items: text text="..[Name].." ("[Name|%2.2n]" formats one
// name, format= all of them); field value=Name [sum|count];
// image src=path or value=Name (image bytes); line (from x,y to x+w,y+h); box. Item
// attributes: x y w h, align=left|center|right, valign=top|center|bottom, size, bold,
// italic, wrap, frame, width (mm), color, fill, format.
// Positions and sizes are millimetres inside the margins (left,top,right,bottom). Items
// belong to the band above them. A name ([X] in a text, value=X) is, in this order: Page#
// or TotalPages#; "set.FIELD", a field of a bound dataset (the report's own on the band's
// row, another's first row); then, on data and group bands, a field of the report's dataset
// before a report variable, on the other bands a variable before a field. Values are
// printed as they are: a text template is expanded once, never again over a value.
enum class BandKind { ReportHeader, PageHeader, ColumnHeader, GroupHeader, Data, GroupFooter, Summary, PageFooter };
enum class ItemKind { Text, Field, Image, Line, Box };
enum class Aggregate { None, Sum, Count };

struct Item {
    ItemKind kind = ItemKind::Text;
    QRectF rect;     // mm, relative to the band
    QString text;    // Text: template with [Name] references
    QString value;   // Field: the name printed; Image: a name holding image bytes
    QString source;  // Image: a resource or file path
    QString format;  // display format: ",0.00", "%2.2n", "%g"; for dates "dd.MM.yyyy"
    Aggregate aggregate = Aggregate::None;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    double fontSize = 0;  // 0: the report's size
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    bool frame = false;
    double lineWidth = 0.25;  // mm, lines, boxes and frames
    QColor color = Qt::black;
    QColor fill;   // invalid: none
    int line = 0;  // where it stands in the layout text, for messages
};

struct Band {
    BandKind kind = BandKind::Data;
    double height = 0;  // mm
    QString group;      // group header/footer: the field whose change starts a group
    QList<Item> items;
    int line = 0;
};

struct Layout {
    QString name;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // mm
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    QString dataset;  // the data band's dataset, or the report's own for a one-page layout
    QList<Band> bands;

    QPageLayout pageLayout() const { return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter); }
    const Band* band(BandKind kind) const;
    // Group headers outer to inner, and the footer of each (or nullptr).
    QList<const Band*> groupHeaders() const;
    const Band* groupFooter(const QString& group) const;
};

// Throws ReportError naming the line of the first mistake.
Layout parseLayout(const QString& text);

}  // namespace report
