/*
 * Builds three widgets in their constructors and fills them later through small calls: the legend
 * takes a colour and its equivalents entries from the settings in apply, the rates box takes two
 * numbers in setRates, and the product panel takes a result row in showRow and a text in setMemo.
 * The product panel keeps its boxes in a hash by field name, which the constructor fills and
 * showRow walks, so layout and data meet there. The rates box and the product panel start hidden.
 * The panel also filters its memo's key events to keep the text off the clipboard.
 */
#include "stock/StockInfoPanels.h"

#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "platform/ui/MarkerIcons.h"
#include "stock/ResultGridRules.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace stock {

namespace {

// Plain text format stops QLabel from guessing: a caption containing something like <b> is shown
// as typed, not rendered. The object name is what stylesheets and findChild find the label by.
QLabel* plainLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// One legend entry: the marker and its caption; the hint goes on both.
QWidget* entry(QWidget* parent, const QString& name, ui::Marker marker, const QString& caption,
               const QString& hint = {}, QLabel** captionLabel = nullptr) {
    auto* box = new QWidget(parent);
    // The bare name stays with the caption label, while the box and the picture get it with a
    // suffix. lblLegendInBasket thus also gives lblLegendInBasketEntry and lblLegendInBasketIcon,
    // and a lookup by the plain name reaches the text.
    box->setObjectName(name + QStringLiteral("Entry"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = plainLabel(name + QStringLiteral("Icon"), {}, box);
    icon->setPixmap(ui::markerIcon(marker, 14));
    auto* text = plainLabel(name, caption, box);
    for (QLabel* l : {icon, text}) l->setToolTip(hint);
    row->addWidget(icon);
    row->addWidget(text);
    // The caption goes back through the optional pointer for a caller that must keep it; the
    // return value is the surrounding box, which is what belongs in a layout.
    if (captionLabel) *captionLabel = text;
    return box;
}

// The discount boxes stand in columns of one width, their captions above them.
constexpr int kRateWidth = 64;

// Read-only rather than disabled, so a figure can still be focused and selected. The minimum of 56
// gives way to setFixedWidth, which the discount boxes get later.
QLineEdit* numberBox(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(56);
    return e;
}

}  // namespace

StockLegend::StockLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlLegend"));
    // Two lines, so that the legend fits beside the side bar: the stock states, then the
    // campaign colour and the marks of the other columns.
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(6, 2, 6, 2);
    lines->setSpacing(2);
    auto line = [lines] {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        lines->addLayout(row);
        return row;
    };
    QHBoxLayout* states = line();
    // Maps a state code to an object name and nothing more: the order on screen comes from
    // stockStatuses(), since a QHash keeps no order. A state added there with a caption but not
    // here gets an empty name, so its box is called just "Entry".
    const QHash<QString, QString> names = {
        {QStringLiteral("1VAR"), QStringLiteral("lblLegendInStock")},
        {QStringLiteral("2KRT"), QStringLiteral("lblLegendCritical")},
        {QStringLiteral("3YOL"), QStringLiteral("lblLegendBeingSupplied")},
        {QStringLiteral("3ARA"), QStringLiteral("lblStokDurumInfoArayiniz")},
        {QStringLiteral("4SU"), QStringLiteral("lblLegendOnOrder")},
        {QStringLiteral("5YOK"), QStringLiteral("lblLegendOutOfStock")},
    };
    for (const core::StockStatus& s : core::stockStatuses()) {
        if (s.legendCaption.isEmpty()) continue;
        QLabel* caption = nullptr;
        states->addWidget(entry(this, names.value(s.code), s.marker, s.legendCaption, {}, &caption));
        // Stays null when stockStatuses() has no 3ARA entry or gives it no legend caption, so a
        // user of the getter can't take the label for granted.
        if (s.code == QLatin1String("3ARA")) m_lblStokDurumInfoArayiniz = caption;
    }
    states->addStretch(1);

    QHBoxLayout* marks = line();
    m_lblCampaign = plainLabel(QStringLiteral("lblLegendCampaign"), QStringLiteral("Kampanyalı ürünler"), this);
    // The margins widen the patch of colour that apply paints behind the text, and the fixed size
    // policy keeps that patch at the size of its content when the row grows.
    m_lblCampaign->setContentsMargins(6, 0, 6, 0);
    m_lblCampaign->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    marks->addWidget(m_lblCampaign, 0, Qt::AlignVCenter);
    m_equivalentCommon = entry(this, QStringLiteral("lblLegendEquivalent"), ui::Marker::Equivalent,
                               QStringLiteral("Muadili var"), QStringLiteral("Muadili var"));
    m_equivalentInStock = entry(this, QStringLiteral("lblLegendEquivalentInStock"), ui::Marker::EquivalentInStock,
                                QStringLiteral("Muadili var"), QStringLiteral("Muadili var Stokta mevcut"));
    m_equivalentOutOfStock =
        entry(this, QStringLiteral("lblLegendEquivalentOutOfStock"), ui::Marker::EquivalentOutOfStock,
              QStringLiteral("Muadili var"), QStringLiteral("Muadili var Stokta mevcut değil"));
    for (QWidget* w : {m_equivalentCommon, m_equivalentInStock, m_equivalentOutOfStock}) marks->addWidget(w);
    // This is the arrangement for MuadilVarYok being false, so the legend is consistent before
    // apply runs. The layout gives hidden entries no space.
    m_equivalentInStock->hide();
    m_equivalentOutOfStock->hide();
    // What the slots of the purchase/basket marker stand for.
    marks->addWidget(entry(this, QStringLiteral("lblLegendBoughtThisYear"), ui::Marker::BoughtThisYear,
                           core::stokIconHint(QStringLiteral("1"))));
    marks->addWidget(entry(this, QStringLiteral("lblLegendBoughtLastYear"), ui::Marker::BoughtLastYear,
                           core::stokIconHint(QStringLiteral("2"))));
    marks->addWidget(entry(this, QStringLiteral("lblLegendInBasket"), ui::Marker::InBasket,
                           core::stokIconHint(QStringLiteral("3"))));
    marks->addStretch(1);
}

// Either the common entry shows or the pair does, never both, because the three calls test the
// same flag. Calling it again is fine: the style sheet is replaced, not added to. name() writes
// the colour as #rrggbb, so red 255, green 200, blue 0 becomes #ffc800.
void StockLegend::apply(const core::TProperties& settings) {
    m_lblCampaign->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 3px; }").arg(settings.FP_GridKmpColor.name()));
    m_equivalentCommon->setVisible(!settings.MuadilVarYok);
    m_equivalentInStock->setVisible(settings.MuadilVarYok);
    m_equivalentOutOfStock->setVisible(settings.MuadilVarYok);
}

CurrencyRates::CurrencyRates(QWidget* parent) : QGroupBox(QStringLiteral("Döviz Kurları"), parent) {
    setObjectName(QStringLiteral("pnlCurrencyRates"));
    auto* form = new QHBoxLayout(this);
    form->setContentsMargins(8, 4, 8, 6);
    m_euro = numberBox(QStringLiteral("edtEuroRate"), this);
    m_dolar = numberBox(QStringLiteral("edtDollarRate"), this);
    auto* euro = plainLabel(QStringLiteral("lblEuroRate"), QStringLiteral("Euro"), this);
    auto* dolar = plainLabel(QStringLiteral("lblDollarRate"), QStringLiteral("Dolar"), this);
    euro->setBuddy(m_euro);
    dolar->setBuddy(m_dolar);
    form->addWidget(euro);
    form->addWidget(m_euro);
    form->addSpacing(6);
    form->addWidget(dolar);
    form->addWidget(m_dolar);
    // An explicit hide outlasts the showing of the parent, so the box stays away until someone
    // calls setVisible(true) on it; setRates doesn't do that.
    setVisible(false);
}

void CurrencyRates::setRates(double euro, double dolar) {
    m_euro->setText(dovizText(euro));
    m_dolar->setText(dovizText(dolar));
}

ProductInfoPanel::ProductInfoPanel(QWidget* parent) : QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), parent) {
    setObjectName(QStringLiteral("pnlProductInfo"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(4);

    // Creates a caption and its box and enters the box in m_numbers under the field it shows. That
    // entry is all showRow needs, so a new figure takes one call here and a place in a layout. A
    // field must be used once: a second insert replaces the first box, which would then no longer
    // be filled.
    auto pair = [this](const QString& label, const QString& text, const QString& box, const QString& field) {
        auto* l = plainLabel(label, text, this);
        QLineEdit* e = numberBox(box, this);
        l->setBuddy(e);
        m_numbers.insert(field, e);
        return std::pair{l, e};
    };
    auto* prices = new QFormLayout;
    prices->setContentsMargins(0, 0, 0, 0);
    const auto liste = pair(QStringLiteral("lblListPrice"), QStringLiteral("Liste Fiyatı"),
                            QStringLiteral("numListPrice"), QStringLiteral("liste_fiat"));
    prices->addRow(liste.first, liste.second);
    outer->addLayout(prices);

    // A discount group: its captions in one panel, its boxes in the next, so that a group
    // the user does not see goes away as a whole.
    auto group = [this, outer, &pair](const char* panel, const char* prefix, int count, int firstRate,
                                      const QStringList& captions) {
        // The two panels take the group's name with 1 for the captions and 2 for the boxes, as in
        // pnlSatir1 and pnlSatir2. Hiding a group means hiding both.
        auto* labels = new QWidget(this);
        labels->setObjectName(QString::fromLatin1(panel) + QLatin1Char('1'));
        auto* boxes = new QWidget(this);
        boxes->setObjectName(QString::fromLatin1(panel) + QLatin1Char('2'));
        auto* top = new QHBoxLayout(labels);
        auto* bottom = new QHBoxLayout(boxes);
        for (QHBoxLayout* l : {top, bottom}) {
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(4);
        }
        for (int i = 1; i <= count; ++i) {
            // Numbering within a group starts at 1, while the field number continues from
            // firstRate. In the Satir group with firstRate 4, i = 2 gives lblSatir2 with the
            // caption "KMP %", numSatir2 and the field ORAN5 (4 + 2 - 1). A caption list that is
            // too short yields empty captions, since value() checks the index.
            const auto p = pair(QStringLiteral("lbl%1%2").arg(QLatin1String(prefix)).arg(i), captions.value(i - 1),
                                QStringLiteral("num%1%2").arg(QLatin1String(prefix)).arg(i),
                                QStringLiteral("ORAN%1").arg(firstRate + i - 1));
            // Captions and boxes sit in separate layouts, so nothing but equal widths, spacing and
            // margins lines them up. The stretch at the end of both rows takes the spare width for
            // the same reason.
            p.first->setFixedWidth(kRateWidth);
            p.second->setFixedWidth(kRateWidth);
            top->addWidget(p.first);
            bottom->addWidget(p.second);
        }
        top->addStretch(1);
        bottom->addStretch(1);
        outer->addWidget(labels);
        outer->addWidget(boxes);
    };
    group("pnlGenel", "Genel", 3, 1, {QStringLiteral("İSK1 %"), QStringLiteral("İSK2 %"), QStringLiteral("İSK3 %")});
    group("pnlSatir", "Satir", 4, 4,
          {QStringLiteral("İSK4 %"), QStringLiteral("KMP %"), QStringLiteral("İSK6 %"), QStringLiteral("İSK7 %")});

    auto* costs = new QFormLayout;
    costs->setContentsMargins(0, 4, 0, 0);
    const auto net = pair(QStringLiteral("lblNetCost"), QStringLiteral("Net Maliyet"), QStringLiteral("numNetCost"),
                          QStringLiteral("netmaliyet"));
    const auto kdv = pair(QStringLiteral("lblNetCostWithVat"), QStringLiteral("Kdvli Net Maliyet"),
                          QStringLiteral("numNetCostWithVat"), QStringLiteral("KDVNETMALIYET"));
    costs->addRow(net.first, net.second);
    costs->addRow(kdv.first, kdv.second);
    outer->addLayout(costs);

    auto* memoLabel = plainLabel(QStringLiteral("lblStockMemo"), QStringLiteral("Ürün Bilgisi"), this);
    m_mmBilgi = new QPlainTextEdit(this);
    m_mmBilgi->setObjectName(QStringLiteral("mmBilgi"));
    m_mmBilgi->setReadOnly(true);
    m_mmBilgi->setContextMenuPolicy(Qt::NoContextMenu);  // no "Kopyala" there either
    // Key events are delivered to the edit itself, not to its viewport, so a filter on the edit
    // sees them.
    m_mmBilgi->installEventFilter(this);
    memoLabel->setBuddy(m_mmBilgi);
    outer->addWidget(memoLabel);
    outer->addWidget(m_mmBilgi, 1);
    setMinimumWidth(250);
    setMaximumWidth(320);
    setVisible(false);
}

void ProductInfoPanel::showRow(const db::DataSet& rows, int row) {
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it) {
        // Columns are looked up by name on each call, so the data set may order them freely or
        // lack some. A missing column or a row outside 0 to rowCount() - 1 empties the box, which
        // keeps figures of an earlier row from lingering. The memo is not touched here; setMemo
        // has to follow the row separately.
        const int column = rows.columnIndex(it.key());
        const bool has = row >= 0 && row < rows.rowCount() && column >= 0;
        it.value()->setText(has ? bilgiText(rows.value(row, column)) : QString());
    }
}

void ProductInfoPanel::setMemo(const QString& text) { m_mmBilgi->setPlainText(text); }

bool ProductInfoPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mmBilgi) {
        if (event->type() == QEvent::KeyRelease) {
            QClipboard* clipboard = QApplication::clipboard();
            // Runs at the release of whichever key, after the edit has handled the press, so text
            // copied by another shortcut such as Ctrl+Insert is removed again. A clipboard without
            // text, for example one holding just an image, is left alone.
            if (!clipboard->text().isEmpty()) clipboard->clear();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Returning true swallows the press before the edit can copy. The modifier is tested
            // as a bit, so Ctrl+Shift+C is caught as well as Ctrl+C.
            if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_C) return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace stock
