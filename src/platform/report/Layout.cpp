#include "Layout.h"

#include "Report.h"

#include <QHash>
#include <QStringList>

namespace report {

namespace {

// Keys stand both in the hash, for lookup, and in order, because QHash does not keep the written
// order. parseLayout needs that order to find the band kind, and removes a key from both together.
struct Statement {
    QString keyword;
    QHash<QString, QString> attributes;  // a bare word is a flag with the value "1"
    QStringList order;
};

[[noreturn]] void fail(int line, const QString& message) {
    throw ReportError(QStringLiteral("Rapor tasarımı, satır %1: %2").arg(line).arg(message));
}

// Splits one line into a keyword and its attributes: 'field x=150 sum format="a b"' gives keyword
// field, x "150", sum "1" and format "a b".
Statement tokenize(const QString& text, int line) {
    Statement st;
    int i = 0;
    const int n = text.size();
    auto skipSpace = [&] {
        while (i < n && text[i].isSpace()) ++i;
    };
    skipSpace();
    while (i < n && !text[i].isSpace()) st.keyword += text[i++];
    while (true) {
        skipSpace();
        // A '#' opens a comment only where a new attribute could start, so color=#ff0000 keeps its
        // value.
        if (i >= n || text[i] == u'#') break;
        QString key;
        while (i < n && !text[i].isSpace() && text[i] != u'=') key += text[i++];
        QString value = QStringLiteral("1");
        if (i < n && text[i] == u'=') {
            ++i;
            value.clear();
            if (i < n && text[i] == u'"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = text[i++];
                    if (c == u'\\' && i < n) {
                        value += text[i++];
                    } else if (c == u'"') {
                        closed = true;
                        break;
                    } else {
                        value += c;
                    }
                }
                if (!closed) fail(line, QStringLiteral("unterminated quote"));
            } else {
                while (i < n && !text[i].isSpace()) value += text[i++];
            }
        }
        // Blanks around '=' end up here: in "x = 5", x is stored as a flag and the '=' then stands
        // without a key.
        if (key.isEmpty()) fail(line, QStringLiteral("unexpected '='"));
        if (st.attributes.contains(key)) fail(line, QStringLiteral("'%1' given twice").arg(key));
        st.attributes.insert(key, value);
        st.order.append(key);
    }
    return st;
}

// Values read from the text must not be negative, but the fallback is returned unchecked. The band
// branch relies on this when it passes -1 for "missing".
double number(const Statement& st, const QString& key, int line, double fallback) {
    const auto it = st.attributes.find(key);
    if (it == st.attributes.end()) return fallback;
    bool ok = false;
    const double v = it->toDouble(&ok);
    if (!ok || v < 0) fail(line, QStringLiteral("'%1' must be a number: %2").arg(key, *it));
    return v;
}

QColor color(const QString& text, int line) {
    const QColor c = QColor::fromString(text);
    if (!c.isValid()) fail(line, QStringLiteral("not a colour: %1").arg(text));
    return c;
}

// Stops on a misspelt attribute instead of ignoring it. Walking order rather than the hash makes
// the message name the first one in the line.
void requireKnown(const Statement& st, const QStringList& known, int line) {
    for (const QString& key : st.order)
        if (!known.contains(key)) fail(line, QStringLiteral("unknown attribute '%2' of %1").arg(st.keyword, key));
}

// Band names are matched with their exact case, unlike group and dataset names, which are compared
// without regard to case.
const QHash<QString, BandKind>& bandKinds() {
    static const QHash<QString, BandKind> kinds{
        {QStringLiteral("reportHeader"), BandKind::ReportHeader},
        {QStringLiteral("pageHeader"), BandKind::PageHeader},
        {QStringLiteral("columnHeader"), BandKind::ColumnHeader},
        {QStringLiteral("groupHeader"), BandKind::GroupHeader},
        {QStringLiteral("data"), BandKind::Data},
        {QStringLiteral("groupFooter"), BandKind::GroupFooter},
        {QStringLiteral("summary"), BandKind::Summary},
        {QStringLiteral("pageFooter"), BandKind::PageFooter},
    };
    return kinds;
}

void parseReport(const Statement& st, int line, Layout& layout) {
    requireKnown(st, {"name", "page", "orientation", "margins", "font", "size", "dataset"}, line);
    layout.name = st.attributes.value(QStringLiteral("name"));
    layout.dataset = st.attributes.value(QStringLiteral("dataset"));
    const QString page = st.attributes.value(QStringLiteral("page"), QStringLiteral("A4"));
    static const QHash<QString, QPageSize::PageSizeId> sizes{{QStringLiteral("A4"), QPageSize::A4},
                                                             {QStringLiteral("A5"), QPageSize::A5},
                                                             {QStringLiteral("A3"), QPageSize::A3},
                                                             {QStringLiteral("Letter"), QPageSize::Letter}};
    if (!sizes.contains(page)) fail(line, QStringLiteral("unknown page size %1").arg(page));
    layout.pageSize = QPageSize(sizes.value(page));
    const QString orientation = st.attributes.value(QStringLiteral("orientation"), QStringLiteral("portrait"));
    if (orientation == u"portrait")
        layout.orientation = QPageLayout::Portrait;
    else if (orientation == u"landscape")
        layout.orientation = QPageLayout::Landscape;
    else
        fail(line, QStringLiteral("orientation must be portrait or landscape"));
    if (st.attributes.contains(QStringLiteral("margins"))) {
        const QStringList parts = st.attributes.value(QStringLiteral("margins")).split(u',');
        QList<double> values;
        for (const QString& p : parts) {
            bool ok = false;
            values.append(p.trimmed().toDouble(&ok));
            if (!ok) fail(line, QStringLiteral("margins must be numbers"));
        }
        // One number applies to all four sides, so margins=12 means 12,12,12,12; two or three
        // numbers fail the next check.
        if (values.size() == 1) values = {values[0], values[0], values[0], values[0]};
        if (values.size() != 4) fail(line, QStringLiteral("margins: one or four numbers (left,top,right,bottom)"));
        layout.margins = QMarginsF(values[0], values[1], values[2], values[3]);
    }
    layout.fontFamily = st.attributes.value(QStringLiteral("font"), layout.fontFamily);
    layout.fontSize = number(st, QStringLiteral("size"), line, layout.fontSize);
    // number() has already refused negative sizes, so this catches zero.
    if (layout.fontSize <= 0) fail(line, QStringLiteral("font size must not be zero"));
}

Item parseItem(const Statement& st, int line) {
    Item item;
    item.line = line;
    static const QHash<QString, ItemKind> kinds{{QStringLiteral("text"), ItemKind::Text},
                                                {QStringLiteral("field"), ItemKind::Field},
                                                {QStringLiteral("image"), ItemKind::Image},
                                                {QStringLiteral("line"), ItemKind::Line},
                                                {QStringLiteral("box"), ItemKind::Box}};
    // An unknown keyword would silently become Text, the enumerator with value 0. parseLayout
    // admits only the five keywords listed here, so both lists have to change together.
    item.kind = kinds.value(st.keyword);
    // One list serves all item kinds: an attribute that the kind has no use for still passes, and
    // only unknown names fail.
    requireKnown(st, {"x",     "y",      "w",    "h",    "text",   "value", "src",   "format", "sum",   "count",
                      "align", "valign", "size", "bold", "italic", "wrap",  "frame", "width",  "color", "fill"},
                 line);
    item.rect =
        QRectF(number(st, "x", line, 0), number(st, "y", line, 0), number(st, "w", line, 0), number(st, "h", line, 0));
    item.text = st.attributes.value(QStringLiteral("text"));
    item.value = st.attributes.value(QStringLiteral("value"));
    item.source = st.attributes.value(QStringLiteral("src"));
    item.format = st.attributes.value(QStringLiteral("format"));
    // Presence alone counts, so even sum=0 switches the sum on. With both given, count wins
    // because it is tested last.
    if (st.attributes.contains(QStringLiteral("sum"))) item.aggregate = Aggregate::Sum;
    if (st.attributes.contains(QStringLiteral("count"))) item.aggregate = Aggregate::Count;
    const QString align = st.attributes.value(QStringLiteral("align"), QStringLiteral("left"));
    Qt::Alignment h = Qt::AlignLeft;
    if (align == u"right")
        h = Qt::AlignRight;
    else if (align == u"center")
        h = Qt::AlignHCenter;
    else if (align != u"left")
        fail(line, QStringLiteral("align must be left, center or right"));
    const QString valign = st.attributes.value(QStringLiteral("valign"), QStringLiteral("center"));
    Qt::Alignment v = Qt::AlignVCenter;
    if (valign == u"top")
        v = Qt::AlignTop;
    else if (valign == u"bottom")
        v = Qt::AlignBottom;
    else if (valign != u"center")
        fail(line, QStringLiteral("valign must be top, center or bottom"));
    item.align = h | v;
    item.fontSize = number(st, "size", line, 0);
    // These four are flags by presence as well; bold=0 still means bold.
    item.bold = st.attributes.contains(QStringLiteral("bold"));
    item.italic = st.attributes.contains(QStringLiteral("italic"));
    item.wrap = st.attributes.contains(QStringLiteral("wrap"));
    item.frame = st.attributes.contains(QStringLiteral("frame"));
    item.lineWidth = number(st, "width", line, item.lineWidth);
    if (st.attributes.contains(QStringLiteral("color"))) item.color = color(st.attributes.value("color"), line);
    if (st.attributes.contains(QStringLiteral("fill"))) item.fill = color(st.attributes.value("fill"), line);

    switch (item.kind) {
    case ItemKind::Text:
        if (!st.attributes.contains(QStringLiteral("text"))) fail(line, QStringLiteral("text without text="));
        break;
    case ItemKind::Field:
        if (item.value.isEmpty()) fail(line, QStringLiteral("field without value="));
        break;
    case ItemKind::Image:
        // Equal emptiness means both are missing or both are given, and either case is an error.
        if (item.value.isEmpty() == item.source.isEmpty())
            fail(line, QStringLiteral("image needs either src= or value="));
        break;
    case ItemKind::Line:
    case ItemKind::Box: break;
    }
    // A line may have no width or no height, as vertical and horizontal lines do; the other kinds
    // need an area.
    if (item.kind != ItemKind::Line && (item.rect.width() <= 0 || item.rect.height() <= 0))
        fail(line, QStringLiteral("w and h are required"));
    return item;
}

}  // namespace

// Gives the first band of the kind. That is enough for kinds parseLayout allows once; group bands
// can occur several times and have their own lookups.
const Band* Layout::band(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

QList<const Band*> Layout::groupHeaders() const {
    QList<const Band*> result;
    for (const Band& b : bands)
        if (b.kind == BandKind::GroupHeader) result.append(&b);
    return result;
}

// Nullptr is a normal result, since a group header may stand without a footer.
const Band* Layout::groupFooter(const QString& group) const {
    for (const Band& b : bands)
        if (b.kind == BandKind::GroupFooter && b.group.compare(group, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

Layout parseLayout(const QString& text) {
    Layout layout;
    bool sawReport = false;
    const QStringList lines = text.split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        // Blank and comment lines are counted too, so the number matches the line in the text.
        const int line = index + 1;
        const QString trimmed = lines[index].trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        Statement st = tokenize(trimmed, line);
        if (st.keyword == u"report") {
            if (sawReport) fail(line, QStringLiteral("a second report line"));
            // parseReport assigns layout.dataset, so coming after a data band it would overwrite
            // the name that band had set.
            if (!layout.bands.isEmpty()) fail(line, QStringLiteral("the report line comes before the bands"));
            parseReport(st, line, layout);
            sawReport = true;
        } else if (st.keyword == u"band") {
            // The kind has to be the first word and bare: "band data height=5" works, while in
            // "band height=5 data" the first key holds "5" and is refused.
            if (st.order.isEmpty() || st.attributes.value(st.order.first()) != u"1" ||
                !bandKinds().contains(st.order.first()))
                fail(line, QStringLiteral("missing or unknown band kind"));
            Band band;
            band.line = line;
            band.kind = bandKinds().value(st.order.first());
            // The kind is taken out before the check below, which would otherwise report it as an
            // unknown attribute.
            st.attributes.remove(st.order.first());
            st.order.removeFirst();
            requireKnown(st, {"height", "dataset", "group"}, line);
            band.height = number(st, "height", line, -1);
            if (band.height < 0) fail(line, QStringLiteral("band without height="));
            band.group = st.attributes.value(QStringLiteral("group"));
            const bool grouped = band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter;
            // True in both wrong cases: a group band without group=, and any other band with one.
            if (grouped == band.group.isEmpty())
                fail(line, QStringLiteral("group= belongs to group bands, and they need it"));
            if (st.attributes.contains(QStringLiteral("dataset"))) {
                if (band.kind != BandKind::Data) fail(line, QStringLiteral("dataset= belongs to the data band"));
                // A name that differs only in case is accepted, and the data band's spelling then
                // replaces the report's.
                if (!layout.dataset.isEmpty() &&
                    layout.dataset.compare(st.attributes.value("dataset"), Qt::CaseInsensitive) != 0)
                    fail(line, QStringLiteral("the data band names another dataset than the report"));
                layout.dataset = st.attributes.value(QStringLiteral("dataset"));
            }
            if (band.kind == BandKind::Data && layout.dataset.isEmpty())
                fail(line, QStringLiteral("data band without dataset="));
            // Tested before the append, or the band would find itself. A second one would be
            // unreachable through band(), which stops at the first; group bands may repeat, one
            // per group.
            if (band.kind != BandKind::GroupHeader && band.kind != BandKind::GroupFooter && layout.band(band.kind))
                fail(line, QStringLiteral("the same band twice"));
            layout.bands.append(band);
        } else if (QStringList{"text", "field", "image", "line", "box"}.contains(st.keyword)) {
            if (layout.bands.isEmpty()) fail(line, QStringLiteral("an item before any band"));
            layout.bands.last().items.append(parseItem(st, line));
        } else {
            fail(line, QStringLiteral("unknown statement '%1'").arg(st.keyword));
        }
    }
    if (!sawReport) fail(1, QStringLiteral("no report line"));
    const bool grouped = !layout.groupHeaders().isEmpty();
    if (grouped && !layout.band(BandKind::Data)) fail(1, QStringLiteral("group bands need a data band"));
    // Checked only after all lines are read, because a footer may be written above its header.
    for (const Band& b : layout.bands)
        if (b.kind == BandKind::GroupFooter) {
            bool found = false;
            for (const Band* h : layout.groupHeaders())
                found = found || h->group.compare(b.group, Qt::CaseInsensitive) == 0;
            if (!found) fail(b.line, QStringLiteral("group footer without its header: %1").arg(b.group));
        }
    const QSizeF paper = layout.pageLayout().paintRect(QPageLayout::Millimeter).size();
    double fixed = 0;
    // These bands take their height from each page, so what is left over is the room for any other
    // band.
    for (BandKind k : {BandKind::PageHeader, BandKind::ColumnHeader, BandKind::PageFooter})
        if (const Band* b = layout.band(k)) fixed += b->height;
    for (const Band& b : layout.bands)
        if (fixed + b.height > paper.height() + 1e-6 && b.kind != BandKind::PageHeader &&
            b.kind != BandKind::ColumnHeader && b.kind != BandKind::PageFooter)
            fail(b.line, QStringLiteral("the band does not fit on a page"));
    return layout;
}

}  // namespace report
