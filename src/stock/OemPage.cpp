#include "stock/OemPage.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "stock/ProductExtras.h"
#include "stock/SearchPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

OemPage::OemPage(core::AppContext& context, SearchPage& search, QWidget* parent)
    : QWidget(parent), m_context(context), m_search(search) {
    setObjectName(QStringLiteral("oemPage"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto panel = [this](const char* name, const char* accessible) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAccessibleName(QString::fromUtf8(accessible));
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumHeight(28);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        return label;
    };
    m_pnlStokKodu = panel("pnlStokKodu", "Stok Kodu");
    m_pnlStokAdi = panel("pnlStokAdi", "Stok Adı");
    head->addWidget(m_pnlStokKodu);
    head->addWidget(m_pnlStokAdi, 1);
    layout->addLayout(head);
    auto* body = new QHBoxLayout;
    m_grdOemNumbers = new ui::DataGrid(this);
    m_grdOemNumbers->setObjectName(QStringLiteral("grdOemNumbers"));
    ui::GridColumn bilgi;
    bilgi.id = QStringLiteral("grdOemNumbersBILGI");
    bilgi.caption = QStringLiteral("Oem Numaraları");
    bilgi.field = QStringLiteral("BILGI");
    m_grdOemNumbers->setColumns({bilgi});
    QTableView* view = m_grdOemNumbers->view();
    view->setAccessibleName(QStringLiteral("Oem Numaraları Listesi"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setWordWrap(true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        if (QMenu* menu = m_search.menu()) menu->popup(view->viewport()->mapToGlobal(at));
    });
    view->installEventFilter(this);
    m_memOem = new QPlainTextEdit(this);
    m_memOem->setObjectName(QStringLiteral("memOem"));
    m_memOem->setAccessibleName(QStringLiteral("OEM Numaraları"));
    m_memOem->setReadOnly(true);
    body->addWidget(m_grdOemNumbers, 1);
    body->addWidget(m_memOem, 1);
    layout->addLayout(body, 1);
    ui::giveAccessibleNames(this);
}

void OemPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    core::guarded(this, [this] { refresh(); });
}

void OemPage::refresh() {
    // Whatever the page showed before goes first: an empty result shows nothing of it.
    m_pnlStokKodu->clear();
    m_pnlStokAdi->clear();
    m_memOem->clear();
    m_grdOemNumbers->setDataSet({});
    ui::DataGrid* rows = m_search.grid();
    if (!rows || rows->rowCount() == 0 || rows->currentRow() < 0) return;
    const QString kod = rows->currentValue(QStringLiteral("stok_kodu")).toString();
    m_pnlStokKodu->setText(kod);
    m_pnlStokAdi->setText(rows->currentValue(QStringLiteral("stok_adi")).toString());
    const db::DataSet oem = oemNumaralari(m_context.data->dbSirket(), kod);
    QStringList lines;
    for (int i = 0; i < oem.rowCount(); ++i) lines << oem.text(i, QStringLiteral("BILGI"));
    m_memOem->setPlainText(lines.join(QLatin1Char('\n')));
    m_grdOemNumbers->setDataSet(oem);
}

bool OemPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grdOemNumbers->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            core::guarded(this, [this] { m_search.handCurrentRow(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace stock
