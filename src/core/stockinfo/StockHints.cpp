/*
 * Builds the hint texts about a stock's supplier note and its open orders. The two order reads
 * share openOrders, which returns an aggregated row; the line functions turn that row into text,
 * and plasiyerDurumHint joins both lines. Reading and formatting are separate, so a caller can
 * format rows it already holds. Nothing is cached: the connection overload of plasiyerDurumHint
 * runs two queries per call.
 */
#include "core/stockinfo/StockHints.h"

#include "platform/db/Connection.h"
#include "platform/ui/DataGridModel.h"

#include <QDateTime>

namespace core {

namespace {

// The two order reads differ only in what they select and in the direction of the line.
db::DataSet openOrders(db::Connection& connection, const QString& select, const QString& direction,
                       const QString& stokKodu) {
    // L_YEDEK9 selects which pair of columns decides that a line is still open: STHAR_GCMIK and
    // STHAR_MALFISK normally, STHAR_GCMIK2 and KKMALF when it is -1. ISNULL keeps lines whose
    // C_YEDEK6 is null, which a bare <> 'P' would drop. GROUP BY makes a stock without open lines
    // return no row instead of a row of nulls, and the line functions rely on that for their empty
    // result. Only direction is put into the text; the stock code is bound as a parameter.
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

// The text of a value as the grid shows it; a date the server sent as text reads as a date.
QString cellText(const db::DataSet& rows, int column) {
    const QVariant v = rows.value(0, column);
    // Only text is tried as a date; other types go straight to the grid's formatting.
    if (v.typeId() == QMetaType::QString) {
        const QDateTime date = rows.dateTime(0, column);
        if (date.isValid()) return ui::DataGridModel::valueText(date);
    }
    return ui::DataGridModel::valueText(v);
}

}  // namespace

QString tedarikciStokAciklama(db::Connection& connection, const QString& stokKodu, bool plasiyer) {
    const db::DataSet rows =
        connection.query(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"),
                         {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("PLASIYERMI"), plasiyer}});
    return rows.isEmpty() ? QString() : rows.text(0, 0);
}

db::DataSet tedarikciSiparisleri(db::Connection& connection, const QString& stokKodu) {
    // The column order matters, since tedarikciSiparisSatiri reads the date from column 0 and the
    // quantity from column 1. Two lines of 10 ordered with 4 delivered and 5 with 0 delivered sum
    // to 11.
    return openOrders(connection, QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT)"),
                      QStringLiteral("G"), stokKodu);
}

db::DataSet musteriSiparisleri(db::Connection& connection, const QString& stokKodu) {
    return openOrders(connection, QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT)"), QStringLiteral("C"),
                      stokKodu);
}

QString tedarikciSiparisSatiri(const db::DataSet& rows) {
    if (rows.isEmpty()) return {};
    return QStringLiteral("Siparis Tarihi:") + cellText(rows, 0) + QLatin1Char(' ') + cellText(rows, 1) +
           QStringLiteral(" Adet");
}

QString musteriSiparisSatiri(const db::DataSet& rows, bool plasiyer) {
    if (rows.isEmpty() || !plasiyer) return {};
    return QStringLiteral("Müşteri Siparişi :") + cellText(rows, 0) + QStringLiteral(" Adet");
}

QString plasiyerDurumHint(const QString& tedarikciSatiri, const QString& musteriSatiri) {
    // The separator is added even when both lines are empty, so the result is then "\r" and not an
    // empty string.
    return tedarikciSatiri + QLatin1Char('\r') + musteriSatiri;
}

QString plasiyerDurumHint(db::Connection& connection, const QString& stokKodu) {
    return plasiyerDurumHint(tedarikciSiparisSatiri(tedarikciSiparisleri(connection, stokKodu)),
                             musteriSiparisSatiri(musteriSiparisleri(connection, stokKodu), true));
}

}  // namespace core
