#pragma once

#include "platform/db/DataSet.h"
#include "platform/ui/GridColumn.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {
class TProgramUser;
class TProperties;
}  // namespace core
namespace db {
class Connection;
}

namespace stock {

// Shared money format of the result grid (the LUMEK profile swaps it for euros).
inline const QString kTlFormat = QStringLiteral(",0.00 TL;-,0.00 TL");
inline const QString kIntegerFormat = QStringLiteral(",0.;-,0.");
inline const QString kAmountFormat = QStringLiteral(",0.00;-,0.00");

// The columns of grdAramaView in design order, all hidden but "Alım / Sepet".
QList<ui::GridColumn> aramaKolonlari();

// The settings-driven captions, set once after login before the flags.
ui::ColumnOps captionOps(const core::TProperties& settings);
// The same captions for the basket's columns, and the information panel's discount labels
// (by component name); the basket's pocket discount is shown to representatives only.
struct OtherCaptions {
    ui::ColumnOps basketOps;
    QHash<QString, QString> labels;
};
OtherCaptions otherCaptions(const core::TProperties& settings, bool plasiyer);

// One per-user column flag: the result columns it switches, the controls of other screens
// switched with it, and its row in the settings dialog (empty: not offered there).
struct KolonFlag {
    QString name;         // kl_resim, ..., KL_KOLIADEDI
    QStringList columns;  // result grid columns (before the StokDurum refinements)
    QStringList others;   // basket, order-balance grid and information panel controls
    QString dialogRow;    // caption in TfrmKolonAyar; for the discount rows IskKolonN
};
// In the order GetGridValues applies them.
const QList<KolonFlag>& kolonFlaglari();

// A user's flag row: every flag (NULL or no row = 0) and the three header fields.
struct KolonAyar {
    QString kl_baslik;
    // As stored: a NULL stays NULL (the search prices it as 1).
    QVariant kl_carpan;
    QVariant kl_iskcarpan;
    QHash<QString, int> flags;  // by the column name as the flag table writes it

    int flag(const QString& name) const { return flags.value(name, 0); }
    static KolonAyar fromRow(const db::DataSet& rows);
};
// 0 and 2 hide a column; any other value shows it.
inline bool flagShows(int value) { return value != 0 && value != 2; }

// What GetGridValues does: the result grid's operations and the visibility of the other
// screens' controls (by component name).
struct GridValues {
    ui::ColumnOps ops;
    QHash<QString, bool> controls;
};
GridValues gridValues(const KolonAyar& ayar, const core::TProperties& settings);

// The flag row of the grid: tb_plasiyer by KullaniciKodu for representatives, otherwise
// tb_carisabit by CariKodu.
db::DataSet gridFlagRow(db::Connection& connection, const core::TProgramUser& user);
// The whole row, for the settings dialog.
db::DataSet dialogFlagRow(db::Connection& connection, const core::TProgramUser& user);
// Writes the 34 columns the dialog edits (never kl_TedarikciDurum); returns the rows changed.
int kolonAyarKaydet(db::Connection& connection, const core::TProgramUser& user, const KolonAyar& ayar);

}  // namespace stock
