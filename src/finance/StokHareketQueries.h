#pragma once

#include "platform/db/DataSet.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace core {
class TProgramUser;
}
namespace db {
class Connection;
}

namespace finance {

// One entry of the year list: the text shown and the value sent (where that year is kept).
struct StokYili {
    QString sirket;
    QString yil;
};
QList<StokYili> stokYillari(db::Connection& connection);

// The code the stock had before; empty when none.
QString oncekiKod(db::Connection& connection, const QString& stokKodu);

// The accounts of the customer's group a movement list may be asked for, narrowed by a
// representative's customer restriction; the current customer alone when the group gives none.
QStringList cariListesi(db::Connection& connection, const core::TProgramUser& user);

// The code the movements are asked by: the current one, or the previous one once flipped.
QString sorguKodu(bool gercekKod, const QString& stokKodu, const QString& oncekiKodu);

// The customer's representative code, NULL without one.
QVariant hareketPlasiyeri(const core::TProgramUser& user);

db::DataSet cariStokHareket(db::Connection& connection, const QString& stokKodu, const QString& cariKod,
                            const QString& yil, const QVariant& plasiyerKodu);
db::DataSet tumStokHareket(db::Connection& connection, const QString& stokKodu, const QString& yil,
                           const QVariant& plasiyerKodu);

// The grids' columns; the edition "Brennor" hides the customer window's VAT and currency prices.
QList<ui::GridColumn> cariStokHareketKolonlari(const QString& edition);
QList<ui::GridColumn> tumStokHareketKolonlari();
// Receipts ("G") on red, everything else on green.
ui::CellStyle stokHareketRengi(const QVariant& gcKod);

}  // namespace finance
