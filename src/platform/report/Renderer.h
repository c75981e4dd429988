#pragma once

#include "Layout.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DisplayFormat.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QVariant>

#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace report {

// How a field's value becomes text: a display format (",0.00;-,0.00", or "%2.2n" as
// ",0.00"), a date pattern ("dd.MM.yyyy"), or none (numbers with Turkish separators, dates
// as dd.MM.yyyy, texts as they are). A number kept as text ("1234.5", "1234,5") is formatted
// as the number; a value the format does not fit prints as it is.
class ValueFormat {
public:
    explicit ValueFormat(const QString& format = {});
    QString text(const QVariant& value) const;

private:
    enum class Kind { General, Number, Date } m_kind = Kind::General;
    ui::DisplayFormat m_number;
    QString m_date;
};

// One laid-out document: the layout's bands placed on pages for the bound data. Names are
// resolved when it is built, so a misspelt name fails before anything is printed.
class Renderer {
public:
    // Keys of `sets` and `variables` are folded to lower case.
    Renderer(const Layout& layout, const QHash<QString, db::DataSet>& sets, const QHash<QString, QVariant>& variables);

    int pageCount() const { return int(m_pages.size()); }
    // Paints every page; the painter is active on `device`, whose page layout is the layout's.
    // Throws ReportError when the device refuses a new page.
    void paint(QPainter& painter, QPagedPaintDevice& device) const;

private:
    struct Ref {
        enum Kind { Literal, Page, TotalPages, Column, OtherColumn, Variable } kind = Literal;
        QString text;
        const db::DataSet* set = nullptr;
        int column = -1;
        QVariant value;
        std::optional<ValueFormat> format;  // "[Name|format]" in a text
    };
    struct Compiled {
        std::vector<Ref> segments;  // Text: the template; Field and Image: one reference
        ValueFormat format;
        int font = 0;  // index into m_fonts
        QImage image;  // an image from a path
    };
    struct Placed {
        int band;   // index into the layout's bands
        int row;    // the row the band reads
        int first;  // the rows an aggregate covers
        int last;
        double y;  // mm from the top of the content area
    };
    struct PageContext {
        int page;
        int pages;
    };

    Ref resolve(const QString& name, int line, bool rowFirst) const;
    void compile();
    void paginate();
    QVariant valueOf(const Ref& ref, int row, const PageContext& page) const;
    QVariant aggregate(const Item& item, const Ref& ref, const Placed& placed) const;
    void paintBand(QPainter& painter, double pxPerMm, const Placed& placed, const PageContext& page,
                   const std::vector<QFontMetricsF>& metrics, int& currentFont) const;

    const Layout& m_layout;
    const QHash<QString, db::DataSet>& m_sets;
    const QHash<QString, QVariant>& m_variables;
    const db::DataSet* m_master = nullptr;
    std::vector<std::vector<Compiled>> m_compiled;  // [band][item]
    std::vector<QFont> m_fonts;
    std::vector<std::vector<Placed>> m_pages;
    double m_contentHeight = 0;
};

}  // namespace report
