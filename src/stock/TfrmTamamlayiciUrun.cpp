#include "stock/TfrmTamamlayiciUrun.h"

#include "core/errors/UygulamaHatasi.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "stock/ProductExtras.h"

#include <QTableView>
#include <QVBoxLayout>

namespace stock {

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(db::Connection& connection, const QString& stokKodu, QWidget* parent)
    : QDialog(parent), m_connection(connection) {
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürünler"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdTamamlayici"));
    ui::GridColumn grup;
    grup.id = QStringLiteral("grdTamamlayiciaciklama");
    grup.caption = QStringLiteral("Tamamlayıcı Ürün");
    grup.field = QStringLiteral("aciklama");
    ui::GridColumn id;
    id.id = QStringLiteral("grdTamamlayicitamamlayici_id");
    id.caption = QStringLiteral("Id");
    id.field = QStringLiteral("tamamlayici_id");
    id.visible = false;
    m_grid->setColumns({grup, id});
    m_grid->setDataSet(tamamlayiciGruplari(connection, stokKodu));
    m_grid->view()->setAccessibleName(QStringLiteral("Tamamlayıcı Ürün Grupları"));
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid);
    resize(360, 260);
    connect(m_grid->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        core::guarded(this, [this, index] { grdTamamlayiciDblClick(index.row()); });
    });
    ui::giveAccessibleNames(this);
}

void TfrmTamamlayiciUrun::grdTamamlayiciDblClick(int row) {
    if (row < 0 || row >= m_grid->rowCount()) return;
    const QStringList uyeler =
        tamamlayiciUyeleri(m_connection, m_grid->value(row, QStringLiteral("tamamlayici_id")).toInt());
    if (uyeler.isEmpty()) return;
    m_liste = tamamlayiciListesi(uyeler);
    accept();
}

}  // namespace stock
