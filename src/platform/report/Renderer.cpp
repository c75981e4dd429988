#include "Renderer.h"

#include "Report.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace report {

namespace {

// Horizontal room between a text and its cell's edge, mm.
constexpr double kTextPadding = 0.6;

// Separates date patterns from number patterns by their characters alone: "dd.MM.yyyy" has only
// date letters and separators, while the digits of ",0.00" rule it out.
bool isDateFormat(const QString& format) {
    static const QRegularExpression date(QStringLiteral("^[dMyHhmsz .:/\\-]+$"));
    return date.match(format).hasMatch() && !format.contains(u'0') && !format.contains(u'#');
}

// "%2.2n" (a width, decimals, a kind) in the program's display format notation.
bool fromPrintfFormat(const QString& format, QString& pattern) {
    // The width is accepted but never read, so "%12.2n" and "%.2n" give the same pattern.
    static const QRegularExpression printf(QStringLiteral("^%(\\d*)(?:\\.(\\d+))?([nfdg])$"));
    const auto m = printf.match(format);
    if (!m.hasMatch()) return false;
    const QChar kind = m.captured(3).at(0);
    // An empty pattern with a true result still makes the caller choose number formatting, not a
    // date or the general form.
    if (kind == u'g') {
        pattern.clear();
        return true;
    }
    // Without a precision two decimals are assumed, and "d" has none whatever the precision says.
    // "%.3n" becomes ",0.000", "%f" becomes "0.00" and "%d" becomes "0".
    const int decimals = kind == u'd' ? 0 : (m.captured(2).isEmpty() ? 2 : m.captured(2).toInt());
    pattern = (kind == u'n' ? QStringLiteral(",0") : QStringLiteral("0")) +
              (decimals > 0 ? QStringLiteral(".") + QString(decimals, u'0') : QString());
    return true;
}

// The result tells whether the value counts as a number; `out` means something only when it is
// true. Types not listed, such as bool, are refused, so text() prints them as they are and
// aggregate() leaves them out of a sum.
bool toNumber(const QVariant& v, double& out) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long: out = v.toDouble(); return true;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        // The order decides what ambiguous text means. "1234,5" fails the first reading and the
        // Turkish one gives 1234.5, but "1.234" already succeeds here as 1.234 and never reaches
        // the reading where the dot groups thousands.
        out = s.toDouble(&ok);
        if (!ok) out = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(s, &ok);
        return ok;
    }
    default: return false;
    }
}

// A date without a time becomes midnight, which generalText and date patterns can both handle.
// Anything that cannot be read comes back invalid, and text() then falls back to the value's own
// text.
QDateTime toDateTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // Tried from strict to loose: the full ISO form, then the first 19 characters, which drops
        // whatever follows the seconds, then the first 10 as a bare date. "2024-03-05 noon" fails
        // the first two and ends as midnight of that day.
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid()) dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
        return dt;
    }
    default: return {};
    }
}

// Used when an item has no format. A timestamp at exactly midnight is taken for a plain date and
// prints without a time, so 14:30 shows as "05.03.2024 14:30" but 00:00 as "05.03.2024". Integers
// take the default branch and get no digit grouping.
QString generalText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return ui::DisplayFormat().format(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    default: return v.toString();
    }
}

// Bytes are decoded by their own header, so a dataset column can hold any picture format Qt reads.
// Undecodable bytes and other types give a null image, which paintBand skips.
QImage toImage(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QImage: return v.value<QImage>();
    case QMetaType::QPixmap: return v.value<QPixmap>().toImage();
    case QMetaType::QByteArray: return QImage::fromData(v.toByteArray());
    default: return {};
    }
}

}  // namespace

// A format that is neither printf-like nor a date falls through to a display format, so this never
// rejects one. An empty format leaves the kind General.
ValueFormat::ValueFormat(const QString& format) {
    if (format.isEmpty()) return;
    QString pattern;
    if (fromPrintfFormat(format, pattern)) {
        m_kind = Kind::Number;
        m_number = ui::DisplayFormat(pattern);
    } else if (isDateFormat(format)) {
        m_kind = Kind::Date;
        m_date = format;
    } else {
        m_kind = Kind::Number;
        m_number = ui::DisplayFormat(format);
    }
}

QString ValueFormat::text(const QVariant& value) const {
    // Tested before the kind, so a null amount prints as an empty cell and not as 0.
    if (value.isNull()) return {};
    switch (m_kind) {
    case Kind::Number: {
        double d = 0;
        return toNumber(value, d) ? m_number.format(d) : value.toString();
    }
    case Kind::Date: {
        const QDateTime dt = toDateTime(value);
        return dt.isValid() ? dt.toString(m_date) : value.toString();
    }
    case Kind::General: break;
    }
    return generalText(value);
}

Renderer::Renderer(const Layout& layout, const QHash<QString, db::DataSet>& sets,
                   const QHash<QString, QVariant>& variables)
    : m_layout(layout), m_sets(sets), m_variables(variables) {
    if (!layout.dataset.isEmpty()) {
        const auto it = sets.find(layout.dataset.toLower());
        if (it == sets.end()) throw ReportError(QStringLiteral("Rapora '%1' veri kümesi bağlanmamış").arg(layout.dataset));
        m_master = &*it;
    }
    m_contentHeight = layout.pageLayout().paintRect(QPageLayout::Millimeter).height();
    compile();
    paginate();
}

Renderer::Ref Renderer::resolve(const QString& name, int line, bool rowFirst) const {
    Ref ref;
    if (name == u"Page#") {
        ref.kind = Ref::Page;
        return ref;
    }
    if (name == u"TotalPages#") {
        ref.kind = Ref::TotalPages;
        return ref;
    }
    const int dot = name.indexOf(u'.');
    if (dot > 0) {
        const auto it = m_sets.find(name.left(dot).toLower());
        if (it != m_sets.end()) {
            ref.set = &*it;
            ref.column = it->columnIndex(name.mid(dot + 1));
            if (ref.column < 0)
                throw ReportError(QStringLiteral("Rapor tasarımı, satır %1: '%2' alanı yok").arg(line).arg(name));
            ref.kind = ref.set == m_master ? Ref::Column : Ref::OtherColumn;
            return ref;
        }
    }
    const int column = m_master ? m_master->columnIndex(name) : -1;
    const auto v = m_variables.find(name.toLower());
    if (column >= 0 && (rowFirst || v == m_variables.end())) {
        ref.kind = Ref::Column;
        ref.set = m_master;
        ref.column = column;
        return ref;
    }
    if (v == m_variables.end())
        throw ReportError(QStringLiteral("Rapor tasarımı, satır %1: '%2' adında değişken ya da alan yok").arg(line).arg(name));
    ref.kind = Ref::Variable;
    ref.value = *v;
    return ref;
}

void Renderer::compile() {
    m_compiled.resize(size_t(m_layout.bands.size()));
    QHash<QString, int> fonts;
    for (qsizetype b = 0; b < m_layout.bands.size(); ++b) {
        const Band& band = m_layout.bands[b];
        // A total under a column is a variable of the same name as the column (Bakiye
        // under BAKIYE): rows come first only on the bands that print rows.
        const bool rowFirst =
            band.kind == BandKind::Data || band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter;
        for (const Item& item : band.items) {
            Compiled c;
            if (item.kind == ItemKind::Text) {
                // One pass over the template; what a name holds is never read as a template.
                const QString& t = item.text;
                int i = 0;
                while (i < t.size()) {
                    const int open = t.indexOf(u'[', i);
                    const int close = open < 0 ? -1 : t.indexOf(u']', open + 1);
                    if (open < 0 || close < 0) {
                        c.segments.push_back(Ref{Ref::Literal, t.mid(i), nullptr, -1, {}, {}});
                        break;
                    }
                    if (open > i) c.segments.push_back(Ref{Ref::Literal, t.mid(i, open - i), nullptr, -1, {}, {}});
                    const QString inside = t.mid(open + 1, close - open - 1);
                    const qsizetype bar = inside.indexOf(u'|');
                    c.segments.push_back(resolve(bar < 0 ? inside : inside.left(bar), item.line, rowFirst));
                    if (bar >= 0) c.segments.back().format = ValueFormat(inside.mid(bar + 1));
                    i = close + 1;
                }
            } else if (!item.value.isEmpty()) {
                c.segments.push_back(resolve(item.value, item.line, rowFirst || item.aggregate != Aggregate::None));
                if (item.aggregate != Aggregate::None && c.segments[0].kind != Ref::Column &&
                    c.segments[0].kind != Ref::OtherColumn)
                    throw ReportError(
                        QStringLiteral("Rapor tasarımı, satır %1: toplam ya da sayım bir alan ister").arg(item.line));
            }
            if (item.kind == ItemKind::Image && !item.source.isEmpty()) {
                c.image.load(item.source);
                if (c.image.isNull())
                    throw ReportError(
                        QStringLiteral("Rapor tasarımı, satır %1: '%2' resmi yok").arg(item.line).arg(item.source));
            }
            c.format = ValueFormat(item.format);
            const double size = item.fontSize > 0 ? item.fontSize : m_layout.fontSize;
            const QString key = QStringLiteral("%1/%2/%3").arg(size).arg(item.bold).arg(item.italic);
            auto f = fonts.find(key);
            if (f == fonts.end()) {
                QFont font(m_layout.fontFamily);
                font.setPointSizeF(size);
                font.setBold(item.bold);
                font.setItalic(item.italic);
                m_fonts.push_back(font);
                f = fonts.insert(key, int(m_fonts.size()) - 1);
            }
            c.font = *f;
            m_compiled[size_t(b)].push_back(std::move(c));
        }
    }
}

void Renderer::paginate() {
    auto indexOf = [&](const Band* band) { return band ? int(band - m_layout.bands.data()) : -1; };
    const int pageHeader = indexOf(m_layout.band(BandKind::PageHeader));
    const int columnHeader = indexOf(m_layout.band(BandKind::ColumnHeader));
    const int reportHeader = indexOf(m_layout.band(BandKind::ReportHeader));
    const int data = indexOf(m_layout.band(BandKind::Data));
    const int summary = indexOf(m_layout.band(BandKind::Summary));
    const Band* footer = m_layout.band(BandKind::PageFooter);
    const double bottom = m_contentHeight - (footer ? footer->height : 0);
    auto height = [&](int band) { return band < 0 ? 0.0 : m_layout.bands[band].height; };

    std::vector<int> headers, footers;
    const QList<const Band*> groupList = m_layout.groupHeaders();
    const std::vector<const Band*> groups(groupList.begin(), groupList.end());
    for (const Band* g : groups) {
        headers.push_back(indexOf(g));
        footers.push_back(indexOf(m_layout.groupFooter(g->group)));
    }
    const int rows = (data >= 0 && m_master) ? m_master->rowCount() : 0;
    std::vector<int> groupColumns;
    for (const Band* g : groups) {
        const int column = m_master->columnIndex(g->group);
        if (column < 0)
            throw ReportError(QStringLiteral("Rapor tasarımı, satır %1: '%2' alanı yok").arg(g->line).arg(g->group));
        groupColumns.push_back(column);
    }

    double y = 0;
    auto startPage = [&](int row) {
        m_pages.emplace_back();
        y = 0;
        if (pageHeader >= 0) {
            m_pages.back().push_back({pageHeader, row, 0, rows - 1, y});
            y += height(pageHeader);
        }
        if (m_pages.size() == 1 && reportHeader >= 0) {
            m_pages.back().push_back({reportHeader, row, 0, rows - 1, y});
            y += height(reportHeader);
        }
        if (columnHeader >= 0) {
            m_pages.back().push_back({columnHeader, row, 0, rows - 1, y});
            y += height(columnHeader);
        }
    };
    // `keep` is the height that must fit with the band (a group header keeps its first row).
    auto place = [&](int band, int row, int first, int last, double keep) {
        const bool onFreshPage = m_pages.back().empty() || m_pages.back().back().band == columnHeader ||
                                 m_pages.back().back().band == pageHeader || m_pages.back().back().band == reportHeader;
        if (y + height(band) + keep > bottom + 1e-9 && !onFreshPage) startPage(row);
        m_pages.back().push_back({band, row, first, last, y});
        y += height(band);
    };

    startPage(0);
    std::vector<int> groupStart(groups.size(), 0);
    for (int r = 0; r < rows; ++r) {
        size_t changed = groups.size();
        if (r == 0) {
            changed = 0;
        } else {
            for (size_t g = 0; g < groups.size(); ++g)
                if (m_master->value(r, groupColumns[g]) != m_master->value(r - 1, groupColumns[g])) {
                    changed = g;
                    break;
                }
        }
        if (r > 0)
            for (size_t g = groups.size(); g-- > changed;)
                if (footers[g] >= 0) place(footers[g], r - 1, groupStart[g], r - 1, 0);
        for (size_t g = changed; g < groups.size(); ++g) {
            groupStart[g] = r;
            double keep = height(data);
            for (size_t inner = g + 1; inner < groups.size(); ++inner) keep += height(headers[inner]);
            place(headers[g], r, r, r, keep);
        }
        place(data, r, r, r, 0);
    }
    if (rows > 0)
        for (size_t g = groups.size(); g-- > 0;)
            if (footers[g] >= 0) place(footers[g], rows - 1, groupStart[g], rows - 1, 0);
    if (summary >= 0) place(summary, rows > 0 ? rows - 1 : 0, 0, rows - 1, 0);
}

QVariant Renderer::valueOf(const Ref& ref, int row, const PageContext& page) const {
    switch (ref.kind) {
    case Ref::Literal: return ref.text;
    case Ref::Page: return page.page;
    case Ref::TotalPages: return page.pages;
    // Headers and the summary carry row 0 even when the dataset is empty; the check turns that
    // into a null value, which prints as nothing.
    case Ref::Column: return row < ref.set->rowCount() ? ref.set->value(row, ref.column) : QVariant();
    case Ref::OtherColumn: return ref.set->rowCount() > 0 ? ref.set->value(0, ref.column) : QVariant();
    case Ref::Variable: return ref.value;
    }
    return {};
}

// Adds up the rows stored with the band: one group for a group footer, all rows for headers,
// summary and page footer. A field of another dataset covers that whole dataset, since the band's
// row numbers mean nothing there.
QVariant Renderer::aggregate(const Item& item, const Ref& ref, const Placed& placed) const {
    int first = placed.first, last = placed.last;
    if (ref.kind == Ref::OtherColumn) {
        first = 0;
        last = ref.set->rowCount() - 1;
    }
    // Counts rows, not filled values, so a null field is included. Rows 4 to 6 give 3, and the
    // empty range 0 to -1 gives 0.
    if (item.aggregate == Aggregate::Count) return qMax(0, last - first + 1);
    double sum = 0;
    for (int r = first; r <= last; ++r) {
        double v = 0;
        if (toNumber(ref.set->value(r, ref.column), v)) sum += v;
    }
    return sum;
}

// Lines, boxes and pictures finish inside the switch with `continue`; only texts and fields reach
// the code after it. `currentFont` is the index of the font now set on the painter, or -1 if it
// matches none, and is carried from band to band.
void Renderer::paintBand(QPainter& painter, double s, const Placed& placed, const PageContext& page,
                         const std::vector<QFontMetricsF>& metrics, int& currentFont) const {
    const Band& band = m_layout.bands[placed.band];
    const std::vector<Compiled>& compiled = m_compiled[placed.band];
    for (qsizetype i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        const Compiled& c = compiled[size_t(i)];
        const QRectF rect((item.rect.x()) * s, (placed.y + item.rect.y()) * s, item.rect.width() * s,
                          item.rect.height() * s);
        const double penWidth = item.lineWidth * s;
        switch (item.kind) {
        case ItemKind::Line:
            // The line runs along the rectangle's diagonal, so zero height gives a horizontal line
            // and zero width a vertical one.
            painter.setPen(QPen(item.color, penWidth));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            continue;
        case ItemKind::Box:
            if (item.fill.isValid()) painter.fillRect(rect, item.fill);
            // A filled box gets an outline only if it asks for a frame, but a box without a fill
            // is outlined either way.
            if (!item.frame && item.fill.isValid()) continue;
            painter.setPen(QPen(item.color, penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            continue;
        case ItemKind::Image: {
            QImage image = c.image;
            if (image.isNull() && !c.segments.empty()) image = toImage(valueOf(c.segments[0], placed.row, page));
            if (image.isNull()) continue;
            // Fits the picture inside the cell without distortion: 200 x 100 pixels in a 30 x 30
            // cell become 30 x 15. It stays at the top left unless the horizontal alignment moves
            // it.
            QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            QRectF target(rect.topLeft(), size);
            if (item.align & Qt::AlignRight) target.moveRight(rect.right());
            if (item.align & Qt::AlignHCenter) target.moveLeft(rect.left() + (rect.width() - size.width()) / 2);
            painter.drawImage(target, image);
            continue;
        }
        case ItemKind::Text:
        case ItemKind::Field: break;
        }
        if (item.fill.isValid()) painter.fillRect(rect, item.fill);
        if (item.frame) {
            painter.setPen(QPen(item.color, penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
        QString out;
        if (item.kind == ItemKind::Field) {
            const Ref& ref = c.segments[0];
            out = c.format.text(item.aggregate != Aggregate::None ? aggregate(item, ref, placed)
                                                                  : valueOf(ref, placed.row, page));
        } else {
            // Literal parts bypass the format; otherwise a caption such as "2024" would be read as
            // a number and reformatted.
            for (const Ref& ref : c.segments)
                out += ref.kind == Ref::Literal
                           ? ref.text
                           : (ref.format ? *ref.format : c.format).text(valueOf(ref, placed.row, page));
        }
        // Comes after the fill and frame, so an empty cell still shows its background and border.
        if (out.isEmpty()) continue;
        const QRectF inner = rect.adjusted(kTextPadding * s, 0, -kTextPadding * s, 0);
        // A cut-off amount would print a different number: a line too long for its cell
        // gets a smaller font instead.
        const double width = item.wrap ? 0 : metrics[size_t(c.font)].horizontalAdvance(out);
        if (width > inner.width()) {
            QFont smaller = m_fonts[size_t(c.font)];
            // Scales by the ratio of room to text and a further 3 percent: a 10 pt text 40 wide in
            // a room of 30 gets 7.275 pt. The -1 below makes the next item set its font again and
            // not inherit this one.
            smaller.setPointSizeF(smaller.pointSizeF() * inner.width() / width * 0.97);
            painter.setFont(smaller);
            currentFont = -1;
        } else if (currentFont != c.font) {
            painter.setFont(m_fonts[size_t(c.font)]);
            currentFont = c.font;
        }
        if (painter.pen().color() != item.color || painter.pen().widthF() != 0) painter.setPen(QPen(item.color, 0));
        painter.drawText(inner, int(item.align) | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine), out);
    }
}

void Renderer::paint(QPainter& painter, QPagedPaintDevice& device) const {
    const double s = device.logicalDpiX() / 25.4;
    const Band* footer = m_layout.band(BandKind::PageFooter);
    const int footerIndex = footer ? int(footer - m_layout.bands.data()) : -1;
    int currentFont = -1;
    std::vector<QFontMetricsF> metrics;
    for (const QFont& font : m_fonts) metrics.emplace_back(font, &device);
    painter.setRenderHint(QPainter::Antialiasing);
    for (size_t p = 0; p < m_pages.size(); ++p) {
        if (p > 0 && !device.newPage()) throw ReportError(QStringLiteral("Yazıcı yeni sayfa açamadı"));
        const PageContext page{int(p) + 1, int(m_pages.size())};
        const std::vector<Placed>& placed = m_pages[p];
        for (const Placed& band : placed) paintBand(painter, s, band, page, metrics, currentFont);
        if (footerIndex >= 0) {
            int row = 0;
            for (const Placed& band : placed)
                if (m_layout.bands[band.band].kind == BandKind::Data) row = band.row;
            const Placed at{footerIndex, row, 0, m_master ? m_master->rowCount() - 1 : -1,
                            m_contentHeight - footer->height};
            paintBand(painter, s, at, page, metrics, currentFont);
        }
    }
}

}  // namespace report
