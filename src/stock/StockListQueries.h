#pragma once

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace stock {

// The arrivals' date range: at most 10 days from start to end; an end before the start is
// not refused.
bool bugunGirenAraligi(const QDate& ilk, const QDate& son);
constexpr int kBugunGirenEnFazlaGun = 10;

// The ready stock lists, each one server procedure. Dates go as the days' midnights.
db::DataSet bugunGirenler(db::Connection& connection, const QString& cariKodu, const QDate& ilk, const QDate& son);
db::DataSet cokSatanlar(db::Connection& connection, const QString& cariKodu);
db::DataSet hareketsizStoklar(db::Connection& connection, const QString& cariKodu, int gun);
db::DataSet fiyatiDegisenler(db::Connection& connection, const QString& cariKodu, int gun);
db::DataSet kritikStoklar(db::Connection& connection);

}  // namespace stock
