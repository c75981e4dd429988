/*
 * Lists the open order balances of one stock across customers in a dialog. Everything happens in
 * the constructor: the grid is built, placed and then filled by a single query, so the rows are
 * those of the moment of opening.
 */
#include "basket/TfrmMusteriSiparis.h"

#include "basket/ListGrid.h"
#include "basket/SiparisTakipQueries.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

namespace basket {

// Neither the context nor the stock code is stored; showing another stock takes a new dialog.
TfrmMusteriSiparis::TfrmMusteriSiparis(core::AppContext& context, const QString& stokKodu, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmMusteriSiparis"));
    setWindowTitle(QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    const QString g = QStringLiteral("grdMusteriSiparis");
    m_grid = listGrid(this, "grdMusteriSiparis", "Müşteri Sipariş Bakiyeleri",
                      {ui::fieldColumn(g, "STHAR_TARIH", "Tarih", 90), ui::fieldColumn(g, "FISNO", "Fiş No", 130),
                       ui::fieldColumn(g, "STOK_KODU", "Stok Kodu", 120),
                       ui::fieldColumn(g, "CARI_ISIM", "Cari İsim", 280),
                       ui::fieldColumn(g, "STHAR_GCMIK", "Sipariş Miktarı", 95, kMiktarFormat),
                       ui::fieldColumn(g, "TESLIMMIK", "Teslim Miktarı", 95, kMiktarFormat),
                       ui::fieldColumn(g, "KALANMIK", "Kalan Miktar", 95, kMiktarFormat)});
    // The minimum is set on the grid rather than the dialog, so the seven columns have room
    // whatever surrounds them.
    m_grid->setMinimumSize(940, 320);
    listeDialogu(*this, m_grid);
    m_grid->setDataSet(stokMusteriSiparisleri(context.data->dbSirket(), stokKodu));
    ui::giveAccessibleNames(this);
}

}  // namespace basket
