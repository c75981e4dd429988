#include "stock/StockListQueries.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace stock {

namespace {

QDateTime midnight(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

}  // namespace

bool bugunGirenAraligi(const QDate& ilk, const QDate& son) { return ilk.daysTo(son) <= kBugunGirenEnFazlaGun; }

db::DataSet bugunGirenler(db::Connection& connection, const QString& cariKodu, const QDate& ilk, const QDate& son) {
    return connection.query(QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"),
                            {{QStringLiteral("CARIKOD"), cariKodu},
                             {QStringLiteral("ILK"), midnight(ilk)},
                             {QStringLiteral("SON"), midnight(son)}});
}

db::DataSet cokSatanlar(db::Connection& connection, const QString& cariKodu) {
    return connection.query(QStringLiteral("EXEC ap_CokSatan :CARIKOD"), {{QStringLiteral("CARIKOD"), cariKodu}});
}

db::DataSet hareketsizStoklar(db::Connection& connection, const QString& cariKodu, int gun) {
    return connection.query(QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY"),
                            {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("DAY"), gun}});
}

db::DataSet fiyatiDegisenler(db::Connection& connection, const QString& cariKodu, int gun) {
    return connection.query(QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY"),
                            {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("DAY"), gun}});
}

db::DataSet kritikStoklar(db::Connection& connection) { return connection.query(QStringLiteral("EXEC ap_KritikStok")); }

}  // namespace stock
