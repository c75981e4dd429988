#include "stock/KatalogPage.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/web/WebView.h"
#include "stock/ProductExtras.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>

namespace stock {

KatalogPage::KatalogPage(core::AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("katalogPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_grdKatalog = new ui::DataGrid(split);
    m_grdKatalog->setObjectName(QStringLiteral("grdKatalog"));
    ui::GridColumn isim;
    isim.id = QStringLiteral("grdKatalogkatalogisim");
    isim.caption = QStringLiteral("Katalog Adresleri");
    isim.field = QStringLiteral("katalogisim");
    ui::GridColumn adres;
    adres.id = QStringLiteral("grdKatalogkatalogadres");
    adres.caption = QStringLiteral("Adres");
    adres.field = QStringLiteral("katalogadres");
    adres.visible = false;
    m_grdKatalog->setColumns({isim, adres});
    m_grdKatalog->view()->setAccessibleName(QStringLiteral("Katalog Adresleri"));
    m_grdKatalog->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdKatalog->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdKatalog->view()->horizontalHeader()->setStretchLastSection(true);
    m_browser = new web::WebView(split);
    m_browser->setObjectName(QStringLiteral("WebBrowserKatalog"));
    split->addWidget(m_grdKatalog);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 900});
    layout->addWidget(split);
    connect(m_grdKatalog->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        core::guarded(this, [this, index] { grdKatalogDblClick(index.row()); });
    });
    ui::giveAccessibleNames(this);
}

void KatalogPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    core::guarded(this, [this] { refresh(); });
}

void KatalogPage::refresh() {
    m_grdKatalog->setDataSet({});
    m_grdKatalog->setDataSet(katalogListesi(m_context.data->dbSirket()));
}

void KatalogPage::grdKatalogDblClick(int row) {
    if (row < 0 || row >= m_grdKatalog->rowCount()) return;
    const QUrl url = katalogAdresi(m_grdKatalog->value(row, QStringLiteral("katalogadres")).toString());
    if (!url.isValid()) {
        UyariGoster(QStringLiteral("Hata : Katalog adresi açılamadı"), core::MessageKind::Warning);
        return;
    }
    m_browser->navigate(url);
}

}  // namespace stock
