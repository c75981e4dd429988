#pragma once

#include "platform/db/DataSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace core {

// The hints the stock grids share (the search result and the basket), read from the server
// each time a hint is asked for.

// The supplier's stock note (ap_TedarikciStokAciklama); a representative reads more of it.
QString tedarikciStokAciklama(db::Connection& connection, const QString& stokKodu, bool plasiyer);

// Open orders of a stock in branch 0 of the ERP order lines: the incoming purchase orders
// (latest date and open quantity) and the customers' orders (open quantity).
db::DataSet tedarikciSiparisleri(db::Connection& connection, const QString& stokKodu);
db::DataSet musteriSiparisleri(db::Connection& connection, const QString& stokKodu);

// "Siparis Tarihi:<date> <quantity> Adet" from the incoming orders' row; empty without one.
QString tedarikciSiparisSatiri(const db::DataSet& rows);
// "Müşteri Siparişi :<quantity> Adet" from the customer orders' row, for a representative
// only; empty otherwise.
QString musteriSiparisSatiri(const db::DataSet& rows, bool plasiyer);
// A representative's status hint: the supplier order line, a line break ("\r"), the
// customer order line; either may be empty.
QString plasiyerDurumHint(const QString& tedarikciSatiri, const QString& musteriSatiri);
// The same read for a stock.
QString plasiyerDurumHint(db::Connection& connection, const QString& stokKodu);

}  // namespace core
