#include "finance/BekleyenIrsaliyePanel.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/ExcelExport.h"
#include "finance/TFrmFaturaDetay.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/TabLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace finance {

std::optional<QVariant> plsIrsaliyeParametresi(const core::TProgramUser& user) {
    if (!user.CariPlasiyerKodu.isEmpty()) return QVariant(user.CariPlasiyerKodu);
    if (!user.PlasiyerCariKisit.isEmpty()) return std::nullopt;
    return QVariant();
}

db::DataSet plsIrsaliye(db::Connection& connection, const QVariant& plasiyerKodu) {
    return connection.query(QStringLiteral("EXEC ap_PlsIrsaliye :PLASIYERKODU"),
                            {{QStringLiteral("PLASIYERKODU"), plasiyerKodu}});
}

BekleyenIrsaliyePanel::BekleyenIrsaliyePanel(QWidget& tab, core::AppContext& context)
    : QObject(&tab), m_context(context) {
    setObjectName(QStringLiteral("bekleyenIrsaliyePanel"));
    auto* layout = ui::tabLayout(tab);
    auto* yenile = new QPushButton(QStringLiteral("Yenile"), &tab);
    yenile->setObjectName(QStringLiteral("btnIrsaliyeYenile"));
    auto* top = new QHBoxLayout;
    top->addWidget(yenile);
    top->addStretch(1);
    layout->addLayout(top);

    m_grid = new ui::DataGrid(&tab);
    m_grid->setObjectName(QStringLiteral("grdPendingDispatches"));
    const QString g = QStringLiteral("grdPendingDispatches");
    QList<ui::GridColumn> columns = {
        ui::fieldColumn(g, "TARIH", "Tarih", 100),
        ui::fieldColumn(g, "FATIRS_NO", "Belge No", 100),
        ui::fieldColumn(g, "ACIK4", "Sevk Tipi", 200),
        ui::fieldColumn(g, "CARI_KODU", "Cari Kod", 140),
        ui::fieldColumn(g, "CARI_ISIM", "Cari İsim", 300),
        ui::fieldColumn(g, "ACIKLAMA", "Sevk No", 60),
        ui::fieldColumn(g, "FATKALEM_ADEDI", "Kalem Adedi", 50),
        ui::fieldColumn(g, "GENELTOPLAM", "Genel toplam", 120, QStringLiteral(",0.00;-,0.00"))};
    for (ui::GridColumn& c : columns) c.headerAlignment = Qt::AlignCenter;
    m_grid->setColumns(columns);
    QTableView* view = m_grid->view();
    view->setAccessibleName(QStringLiteral("Bekleyen İrsaliyeler"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), view);
    excel->setObjectName(QStringLiteral("itemExportExcel"));
    view->addAction(excel);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(excel, &QAction::triggered, this, [this] { core::guarded(this, [this] { SaveToExcel(*m_grid); }); });
    layout->addWidget(m_grid, 1);

    m_lblToplam = new QLabel(&tab);
    m_lblToplam->setObjectName(QStringLiteral("lblIrsaliyeToplam"));
    m_lblToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_lblToplam);

    connect(yenile, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnIrsaliyeYenileClick(); }); });
    connect(m_grid, &ui::DataGrid::rowActivated, this,
            [this](int row) { core::guarded(this, [this, row] { grdPendingDispatchesDblClick(row); }); });
}

void BekleyenIrsaliyePanel::btnIrsaliyeYenileClick() {
    const core::TProgramUser& user = *m_context.user;
    if (user.KullaniciKodu.isEmpty()) return;  // only while logged in
    const std::optional<QVariant> plasiyer = plsIrsaliyeParametresi(user);
    if (!plasiyer) return;
    m_grid->setDataSet(plsIrsaliye(m_context.data->dbSirket(), *plasiyer));
    double toplam = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) toplam += m_grid->value(r, QStringLiteral("GENELTOPLAM")).toDouble();
    const QString format = QStringLiteral("#,###.##");
    m_lblToplam->setText(QStringLiteral("Toplam: %1    Adet: %2")
                             .arg(ui::DisplayFormat::formatFloat(format, toplam),
                                  ui::DisplayFormat::formatFloat(format, m_grid->rowCount())));
}

void BekleyenIrsaliyePanel::grdPendingDispatchesDblClick(int row) {
    if (row < 0 || row >= m_grid->rowCount()) return;
    faturaDetayAc(m_context, m_grid->value(row, QStringLiteral("FATIRS_NO")).toString(),
                  m_grid->value(row, QStringLiteral("CARI_KODU")).toString(),
                  m_grid->value(row, QStringLiteral("TARIH")).toDateTime(),
                  m_grid->value(row, QStringLiteral("CARI_ISIM")).toString());
}

}  // namespace finance
