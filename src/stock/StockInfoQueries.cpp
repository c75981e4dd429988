/*
 * Reads single values for one stock code or currency id through bound parameters, and turns an
 * empty result into an empty string or 0 so that callers need no row check.
 */
#include "stock/StockInfoQueries.h"

#include "core/util/TextCodes.h"
#include "platform/db/Connection.h"

namespace stock {

namespace {

// Reads by position, so the column name that the procedure returns doesn't matter.
QString firstText(const db::DataSet& rows) { return rows.isEmpty() ? QString() : rows.text(0, 0); }

}  // namespace

QString stokNotu(db::Connection& connection, const QString& stokKodu) {
    return firstText(
        connection.query(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"), {{QStringLiteral("STOKKODU"), stokKodu}}));
}

double dovizKuru(db::Connection& connection, int dovizId) {
    const db::DataSet rows =
        connection.query(QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
                         {{QStringLiteral("DOVIZ_ID"), dovizId}});
    return rows.isEmpty() ? 0.0 : rows.real(0, 0);
}

QString stokBilgisi(db::Connection& connection, const QString& stokKodu) {
    // The code is converted by TurkceDonustur before it is bound, unlike in stokNotu, which passes
    // it unchanged.
    const db::DataSet rows = connection.query(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"),
                                              {{QStringLiteral("STOKKODU"), TurkceDonustur(stokKodu)}});
    return rows.isEmpty() ? QString() : rows.text(0, QStringLiteral("BILGI"));
}

}  // namespace stock
