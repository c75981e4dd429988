#include "notices/PlasiyerBildirimPage.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "notices/NoticesQueries.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

#include <QTableView>
#include <QVBoxLayout>

namespace notices {

PlasiyerBildirimPage::PlasiyerBildirimPage(core::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("plasiyerBildirimPage"));
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdPlasiyerBildirim"));
    m_grid->view()->setAccessibleName(QStringLiteral("Plasiyer Bildirim Ekranı"));
    m_grid->setColumns({ui::fieldColumn(QStringLiteral("grdPlasiyerBildirim"), "BASLIK", "Başlık", 220),
                        ui::fieldColumn(QStringLiteral("grdPlasiyerBildirim"), "ACIKLAMA", "Açıklama", 560)});
    m_grid->setFilterRowVisible(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_grid);
    ui::giveAccessibleNames(this);
}

void PlasiyerBildirimPage::yenile() { m_grid->setDataSet(plasiyerBildirimleri(m_context.data->dbSirket())); }

void PlasiyerBildirimPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    core::guarded(this, [this] { yenile(); });
}

}  // namespace notices
