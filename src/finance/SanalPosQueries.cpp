/*
 * Runs the database queries behind the payment page and the payment alert, one function each. Two
 * return the rows as they come; the other two read only the first row and return nullopt when
 * there is none.
 */
#include "finance/SanalPosQueries.h"

#include "platform/db/Connection.h"

namespace finance {

db::DataSet bankaMakbuz(db::Connection& connection, const QString& cariKodu) {
    return connection.query(QStringLiteral("EXEC ap_BankaMakbuz :KOD"), {{QStringLiteral("KOD"), cariKodu}});
}

db::DataSet bankaBilgileri(db::Connection& connection) {
    return connection.query(QStringLiteral("EXEC ap_BankaBilgileri"));
}

std::optional<QString> digerOdemeSistemi(db::Connection& connection) {
    const db::DataSet rows = connection.query(
        QStringLiteral("select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI = 'KARVELO'"));
    if (rows.isEmpty()) return std::nullopt;
    return rows.text(0, QStringLiteral("URL"));
}

std::optional<PosMesaji> posMesaji(db::Connection& connection) {
    const db::DataSet rows = connection.query(QStringLiteral("EXEC ap_PosMessage"));
    // Fields are read by position, so fewer than three columns count as no payment. A row of A, B
    // and 5 gives the text "A B" and the amount 5.
    if (rows.isEmpty() || rows.columnCount() < 3) return std::nullopt;
    return PosMesaji{rows.text(0, 0) + QLatin1Char(' ') + rows.text(0, 1), rows.real(0, 2)};
}

}  // namespace finance
