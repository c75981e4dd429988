#include "stock/StockInfoQueries.h"

#include "core/util/TextCodes.h"
#include "platform/db/Connection.h"

namespace stock {

namespace {

QString firstText(const db::DataSet& rows) { return rows.isEmpty() ? QString() : rows.text(0, 0); }

// The two order reads differ only in what they select and in the direction of the line.
db::DataSet openOrders(db::Connection& connection, const QString& select, const QString& direction,
                       const QString& stokKodu) {
    const QString sql = select + QStringLiteral(" FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n") +
                        QStringLiteral(
                            "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='%1') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
                            "(STHAR_MALFISK <> FIRMA_DOVMAL))\n")
                            .arg(direction) +
                        QStringLiteral(
                            "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
                            "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
                            "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
                            "GROUP BY STOK_KODU");
    return connection.query(sql, {{QStringLiteral("STOKKODU"), stokKodu}});
}

}  // namespace

QString stokNotu(db::Connection& connection, const QString& stokKodu) {
    return firstText(
        connection.query(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"), {{QStringLiteral("STOKKODU"), stokKodu}}));
}

QString tedarikciStokAciklama(db::Connection& connection, const QString& stokKodu, bool plasiyer) {
    return firstText(
        connection.query(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"),
                         {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("PLASIYERMI"), plasiyer}}));
}

db::DataSet tedarikciSiparisleri(db::Connection& connection, const QString& stokKodu) {
    return openOrders(connection, QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT)"),
                      QStringLiteral("G"), stokKodu);
}

db::DataSet musteriSiparisleri(db::Connection& connection, const QString& stokKodu) {
    return openOrders(connection, QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT)"), QStringLiteral("C"),
                      stokKodu);
}

double dovizKuru(db::Connection& connection, int dovizId) {
    const db::DataSet rows =
        connection.query(QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
                         {{QStringLiteral("DOVIZ_ID"), dovizId}});
    return rows.isEmpty() ? 0.0 : rows.real(0, 0);
}

QString stokBilgisi(db::Connection& connection, const QString& stokKodu) {
    const db::DataSet rows = connection.query(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"),
                                              {{QStringLiteral("STOKKODU"), TurkceDonustur(stokKodu)}});
    return rows.isEmpty() ? QString() : rows.text(0, QStringLiteral("BILGI"));
}

}  // namespace stock
