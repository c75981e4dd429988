/*
 * Lists the session customer's order balances, stock by stock, in a dialog filled once during
 * construction. It uses the same siparisBakiyeleri query that takes a date range, but with fixed,
 * very wide bounds instead of the two years bakiyeTarihAraligi gives.
 */
#include "basket/TfrmMusteriSiparisCari.h"

#include "basket/ListGrid.h"
#include "basket/SiparisTakipQueries.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

namespace basket {

// The customer is read from the context here and not kept, so the dialog must be created after the
// customer has been chosen and does not follow a later change.
TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(core::AppContext& context, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMusteriSiparisCari"));
    setWindowTitle(QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    const QString g = QStringLiteral("grdMusteriSiparisCari");
    m_grid = listGrid(this, "grdMusteriSiparisCari", "Müşteri bazında sipariş bakiyeleri",
                      {ui::fieldColumn(g, "sthar_tarih", "Tarihi", 90),
                       ui::fieldColumn(g, "stok_kodu", "Stok Kodu", 120),
                       ui::fieldColumn(g, "stok_adi", "Stok Adı", 280),
                       ui::fieldColumn(g, "STHAR_GCMIK", "Sipariş Miktarı", 95, kMiktarFormat),
                       ui::fieldColumn(g, "TESLIMMIK", "Gönderilen Miktar", 110, kMiktarFormat),
                       ui::fieldColumn(g, "KALANMIK", "Kalan Miktar", 95, kMiktarFormat)});
    m_grid->setMinimumSize(860, 320);
    // The grid is placed in the dialog before its rows are loaded; the query below needs nothing
    // from the layout.
    listeDialogu(*this, m_grid);
    // Every balance the customer has, whenever it was ordered.
    m_grid->setDataSet(siparisBakiyeleri(context.data->dbSirket(), context.user->CariKodu, QDate(1900, 1, 1),
                                         QDate(2050, 12, 31)));
    // Runs last, when the dialog's widgets already exist.
    ui::giveAccessibleNames(this);
}

}  // namespace basket
