/*
 * Shows the given brand names as cards and remembers the one clicked. A click stores the text and
 * accepts the dialog, while key releases just move the current card through locate. The choice and
 * the current card are thus separate: moving by key changes current() but not secilen().
 */
#include "stock/TfrmTedarikci.h"

#include "platform/ui/AccessibleNames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

TfrmTedarikci::TfrmTedarikci(const QStringList& markalar, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    m_lstBrands = new QListWidget(this);
    m_lstBrands->setObjectName(QStringLiteral("lstBrands"));
    m_lstBrands->setAccessibleName(windowTitle());
    m_lstBrands->setViewMode(QListView::IconMode);
    m_lstBrands->setResizeMode(QListView::Adjust);
    // Icon mode lets cards be dragged about by default; Static pins them to the grid.
    m_lstBrands->setMovement(QListView::Static);
    m_lstBrands->setGridSize(QSize(140, 40));
    m_lstBrands->setUniformItemSizes(true);
    m_lstBrands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstBrands->addItems(markalar);
    m_lstBrands->installEventFilter(this);
    layout->addWidget(m_lstBrands);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    buttons->addWidget(m_btnIptal);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(m_lstBrands, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Stored before accept(), so the choice is ready when the dialog's result arrives.
        m_secilen = item->text();
        accept();
    });
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    ui::giveAccessibleNames(this);
}

QString TfrmTedarikci::current() const {
    const QListWidgetItem* item = m_lstBrands->currentItem();
    return item ? item->text() : QString();
}

void TfrmTedarikci::locate(int key) {
    // The key code read as a character: letter keys give upper-case letters.
    if (key <= 0 || key > 0xFFFF) return;
    // Qt's code for the A key is 0x41, the letter "A", with or without Shift, so brands starting
    // in lower case don't match. Keys such as Escape have codes above 0xFFFF and were turned away
    // before.
    const QString prefix(QChar(static_cast<char16_t>(key)));
    for (int i = 0; i < m_lstBrands->count(); ++i)
        if (m_lstBrands->item(i)->text().startsWith(prefix, Qt::CaseSensitive)) {
            m_lstBrands->setCurrentRow(i);
            m_lstBrands->scrollToItem(m_lstBrands->item(i));
            return;
        }
}

bool TfrmTedarikci::eventFilter(QObject* watched, QEvent* event) {
    // The list's own type-ahead acts on the press, so the release has the last word. If the event
    // also climbs to keyReleaseEvent, the search starts again at row 0 and ends on the same card.
    if (watched == m_lstBrands && event->type() == QEvent::KeyRelease) locate(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

// Serves keys released while the focus is elsewhere, such as on the button.
void TfrmTedarikci::keyReleaseEvent(QKeyEvent* event) {
    locate(event->key());
    QDialog::keyReleaseEvent(event);
}

}  // namespace stock
