/*
 * Shows customers as painted cards and makes the chosen one the customer worked for. The buttons
 * only set a mode; refresh() then reads the list for that mode and the search field and puts it
 * into the model, from which CardDelegate paints each row. Activating a card goes through pick(),
 * which hands the code to the shell. Slots and the show event run inside core::guarded, since each
 * of them can reach the database or the shell.
 */
#include "basket/CustomerPanel.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/SessionQueries.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DisplayFormat.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace basket {

namespace {

// One customer as a card: code and name on top, terms, balance and overdue debt below.
class CardDelegate : public QStyledItemDelegate {
public:
    // The view is also the parent, so it owns the delegate and m_view stays valid as long as the
    // delegate is in use.
    explicit CardDelegate(QListView* view) : QStyledItemDelegate(view), m_view(view) {}

    // As wide as the list, so no card is cut and there is nothing to scroll sideways.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Five text lines plus 22 pixels: 6 for the gaps outside the card, 5 above the text and 11
        // below it. With a line height of 16 a card takes 102 pixels. A further line in paint()
        // needs a higher factor here.
        return {m_view->viewport()->width(), option.fontMetrics.height() * 5 + 22};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cast holds only while the view sits directly on a DataSetModel. With a proxy in
        // between, both the type and the row number would be wrong.
        const auto* model = static_cast<const db::DataSetModel*>(index.model());
        const db::DataSet& rows = model->dataSet();
        const int row = index.row();
        auto text = [&](const char* column) { return rows.text(row, QString::fromLatin1(column)); };
        const ui::DisplayFormat money(QStringLiteral(",0.00;-,0.00"));
        const double gecikme = rows.real(row, QStringLiteral("GECIKME"));

        // The view uses one painter for all cards, so pen, brush and font are put back at the end.
        p->save();
        const QRect card = option.rect.adjusted(4, 3, -4, -3);
        const bool selected = option.state & QStyle::State_Selected;
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QColor(selected ? 0x3b6fb6 : 0xc9d3e0));
        p->setBrush(selected ? QColor(0xe3edfa) : QColor(Qt::white));
        p->drawRoundedRect(card, 5, 5);
        const int line = option.fontMetrics.height();
        // r is one line high and moves down a line at a time: code, name, then the three captioned
        // values.
        QRect r = card.adjusted(8, 5, -8, 0);
        r.setHeight(line);
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(QColor(0x1f3b63));
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text("CARI_KOD"));
        p->setFont(option.font);
        p->setPen(QColor(0x33435a));
        r.translate(0, line);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                    option.fontMetrics.elidedText(text("CARI_ISIM"), Qt::ElideRight, r.width()));
        // Caption and value share a rectangle, one drawn at the left and one at the right. Overdue
        // debt turns red only above 0.
        const struct {
            const char* caption;
            QString value;
            QColor colour;
        } rowsOfCard[] = {{"Koşul Kodu", text("KOSUL_KODU"), QColor(0x33435a)},
                          {"Bakiye", money.format(rows.real(row, QStringLiteral("BAKIYE"))), QColor(0x33435a)},
                          {"Vadesi Geçmiş", money.format(gecikme), gecikme > 0 ? QColor(0xc62828) : QColor(0x33435a)}};
        for (const auto& c : rowsOfCard) {
            r.translate(0, line);
            p->setPen(QColor(0x6b7a90));
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(c.caption));
            p->setPen(c.colour);
            p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, c.value);
        }
        p->restore();
    }

private:
    QListView* m_view;
};

}  // namespace

// Builds the widgets, lays them out and connects them. No list is read here; the first read comes
// with the show event.
CustomerPanel::CustomerPanel(core::AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("customerPanel"));
    setMinimumWidth(230);
    setMaximumWidth(280);
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter from pressing one of these buttons by itself when the panel stands in a
        // dialog.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* tum = button("btnTumCari", "Tümü");
    QPushButton* sepet = button("btnSepetCari", "Sepet");
    QPushButton* online = button("btnOnlineCari", "Online");
    QPushButton* ara = button("btnAraCari", "Ara");
    m_edtSepetCari = new QLineEdit(this);
    m_edtSepetCari->setObjectName(QStringLiteral("edtSepetCari"));
    m_edtSepetCari->setPlaceholderText(QStringLiteral("Cari kodu veya adı"));
    m_edtSepetCari->setAccessibleName(QStringLiteral("Cari Ara"));
    m_cvPersons = new QListView(this);
    m_cvPersons->setObjectName(QStringLiteral("cvPersons"));
    m_cvPersons->setAccessibleName(QStringLiteral("Müşteriler"));
    m_cvPersons->setItemDelegate(new CardDelegate(m_cvPersons));
    // Lays the cards out again when the list is resized, as their width comes from the viewport.
    m_cvPersons->setResizeMode(QListView::Adjust);
    m_cvPersons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cvPersons->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cvPersons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cvPersons->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_model = new db::DataSetModel(this);
    m_cvPersons->setModel(m_model);
    // The list has one item per row; the delegate fetches the other columns by name.
    m_cvPersons->setModelColumn(0);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 6, 0);
    grid->setSpacing(4);
    grid->addWidget(tum, 0, 0);
    grid->addWidget(sepet, 0, 1);
    grid->addWidget(online, 0, 2);
    grid->addWidget(m_edtSepetCari, 1, 0, 1, 2);
    grid->addWidget(ara, 1, 2);
    grid->addWidget(m_cvPersons, 2, 0, 1, 3);

    // Makes the slot for a mode button. The mode is captured by value because the slot runs long
    // after the constructor has returned.
    auto guardedMode = [this](CariPanelModu mode) {
        return [this, mode] { core::guarded(this, [this, mode] { setMode(mode); }); };
    };
    connect(tum, &QPushButton::clicked, this, guardedMode(CariPanelModu::Tumu));
    connect(sepet, &QPushButton::clicked, this, guardedMode(CariPanelModu::Sepet));
    connect(online, &QPushButton::clicked, this, guardedMode(CariPanelModu::Online));
    connect(ara, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnAraCariClick(); }); });
    // Enter in the field goes through the button, so both ways share one guarded path.
    connect(m_edtSepetCari, &QLineEdit::returnPressed, ara, &QPushButton::click);
    connect(m_cvPersons, &QListView::activated, this,
            [this](const QModelIndex& index) { core::guarded(this, [this, index] { pick(index.row()); }); });
    ui::giveAccessibleNames(this);
}

// The mode is stored first because refresh() reads it; it stays chosen for later reads even if
// this one fails.
void CustomerPanel::setMode(CariPanelModu mode) {
    m_mode = mode;
    refresh();
}

void CustomerPanel::btnAraCariClick() {
    // An empty search keeps the mode the panel had.
    if (m_edtSepetCari->text().trimmed().isEmpty()) return;
    setMode(CariPanelModu::Ara);
}

// The field's current text goes along in every mode, but only Ara uses it. In that mode a later
// refresh searches for what the field holds then, and an emptied field gives the pattern %%, which
// matches any text.
void CustomerPanel::refresh() {
    m_model->setDataSet(cariPaneli(m_context.data->dbSirket(), m_mode, m_edtSepetCari->text().trimmed(),
                                   *m_context.user, *m_context.properties));
}

// An invalid index arrives as row -1 and is ignored. Otherwise the steps follow the customer
// lookup of ackCariSecim: load, clear the previous customer's statement, tell a lock. The overdue
// check is not made here.
void CustomerPanel::pick(int row) {
    const db::DataSet& rows = m_model->dataSet();
    if (row < 0 || row >= rows.rowCount()) return;
    m_context.shell->MusteriYukle(rows.text(row, QStringLiteral("CARI_KOD")));
    m_context.shell->CariHareketTemizle();
    if (const QString lock = core::kilitMesaji(*m_context.user); !lock.isEmpty())
        UyariGoster(lock, core::MessageKind::Attention);
}

// Qt also sends this event when a minimised window is restored, so the query runs then too.
void CustomerPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    core::guarded(this, [this] { refresh(); });
}

}  // namespace basket
