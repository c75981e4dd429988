/*
 * Builds the follow-up overview inside a tab: a reload button above a grid that can be exported to
 * Excel from its context menu. The constructor creates the widgets and connects them but loads
 * nothing, so the grid has no rows from the database until btnYenileClick runs. Both user actions
 * go through core::guarded, with this object as their owner.
 */
#include "basket/TakipListesiKontrol.h"

#include "basket/ListGrid.h"
#include "basket/SiparisTakipQueries.h"
#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/ExcelExport.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace basket {

// The tab is the parent, so this object is destroyed with it. The context is kept by reference and
// read at each reload, so it must outlive the tab.
TakipListesiKontrol::TakipListesiKontrol(QWidget& tab, core::AppContext& context)
    : QObject(&tab), m_context(context) {
    setObjectName(QStringLiteral("takipListesiKontrol"));
    // The same name goes to the columns and to the grid itself; change the two together.
    const QString g = QStringLiteral("grdTakipListesiTum");
    m_grid = listGrid(&tab, "grdTakipListesiTum", "Takip Listesi Kontrol",
                      {ui::fieldColumn(g, "CARI_KOD", "Cari Kod", 80),
                       ui::fieldColumn(g, "CARI_ISIM", "Cari İsim", 240),
                       ui::fieldColumn(g, "STOK_KODU", "Stok Kodu", 120),
                       ui::fieldColumn(g, "STOK_ADI", "Stok Adı", 240),
                       ui::fieldColumn(g, "URETICI_KODU", "Üretici Kodu", 110),
                       ui::fieldColumn(g, "PLASIYER_KODU", "Plasiyer Kodu", 90),
                       ui::fieldColumn(g, "KAYIT_ZAMANI", "Kayıt Zamanı", 140),
                       ui::fieldColumn(g, "MARKA", "Marka", 90),
                       ui::fieldColumn(g, "STOK_BAKIYE", "Stok Bakiye", 80, kMiktarFormat),
                       ui::fieldColumn(g, "LISTE_FIAT", "Liste Fiyatı", 100, kTutarFormati),
                       ui::fieldColumn(g, "MIKTAR", "Miktar", 70, kMiktarFormat)});
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), m_grid->view());
    excel->setObjectName(QStringLiteral("itemTakipExcel"));
    m_grid->view()->addAction(excel);
    // With this policy Qt builds the context menu from the view's own actions, so adding another
    // action to the view is enough to extend it.
    m_grid->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(excel, &QAction::triggered, this, [this] { core::guarded(this, [this] { SaveToExcel(*m_grid); }); });
    auto* yenile = new QPushButton(QStringLiteral("Yenile"), &tab);
    yenile->setObjectName(QStringLiteral("btnTakipYenile"));
    connect(yenile, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnYenileClick(); }); });
    auto* layout = ui::tabLayout(tab);
    auto* top = new QHBoxLayout;
    top->addWidget(yenile);
    top->addStretch(1);
    layout->addLayout(top);
    // The stretch of 1 gives the spare height to the grid, not to the button row.
    layout->addWidget(m_grid, 1);
    ui::giveAccessibleNames(&tab);
}

// Reads the representative code at the time of the click, so a changed session user shows at the
// next reload. An empty code lists the follow-ups of every customer.
void TakipListesiKontrol::btnYenileClick() {
    m_grid->setDataSet(tumTakipler(m_context.data->dbSirket(), m_context.user->CariPlasiyerKodu));
}

}  // namespace basket
