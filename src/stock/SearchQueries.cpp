#include "stock/SearchQueries.h"

#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"
#include "platform/db/PositionalExec.h"

namespace stock {

namespace {

// Reads by position, so the procedure may name its column freely but must keep it in that place.
// No rows give an empty list.
QStringList column(const db::DataSet& rows, int column) {
    QStringList out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, column);
    return out;
}

// Column 0 becomes value and column 1 description; a procedure that swaps them would swap code and
// caption.
QList<CodedItem> coded(const db::DataSet& rows) {
    QList<CodedItem> out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) out.append({rows.text(r, 0), rows.text(r, 1)});
    return out;
}

}  // namespace

QStringList markaListesi(db::Connection& connection) {
    const db::DataSet rows = connection.query(QStringLiteral("EXEC ap_Marka"));
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, QStringLiteral("MARKA"));
    return out;
}

QStringList aracMarkaListesi(db::Connection& connection) {
    return column(connection.query(QStringLiteral("EXEC ap_AracMarka")), 0);
}

QStringList aracModelListesi(db::Connection& connection, const QString& marka) {
    return column(
        db::PositionalExec(QStringLiteral("ap_AracModel")).arg(QStringLiteral("MARKA"), marka).query(connection), 0);
}

QList<CodedItem> anaKategoriListesi(db::Connection& connection) {
    return coded(connection.query(QStringLiteral("EXEC ap_AnaKategori")));
}

// kod is passed on unchanged, so the caller must append the wildcard: main group "01" has to
// arrive as "01%".
QList<CodedItem> altKategoriListesi(db::Connection& connection, const QString& kod) {
    return coded(
        db::PositionalExec(QStringLiteral("ap_AltKategori")).arg(QStringLiteral("KOD"), kod).query(connection));
}

QList<CodedItem> altKategori2Listesi(db::Connection& connection) {
    return coded(connection.query(QStringLiteral("EXEC ap_AltKategori2")));
}

// GROUP BY reduces the view's many rows per brand to one entry each.
QStringList tedarikciListesi(db::Connection& connection) {
    const db::DataSet rows = connection.query(
        QStringLiteral("SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA"));
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, QStringLiteral("MARKA"));
    return out;
}

std::unique_ptr<db::RowSource> listeAc(db::Connection& connection, const db::PositionalExec& call) {
    return connection.openCursor(call.sql(), call.params());
}

QString aramaKullId(const core::TProgramUser& user) { return user.isPlasiyer() ? user.PlasiyerKodu : user.CariKodu; }

// Values are bound by name, so each key must match its placeholder, and a quote inside KISIT1
// remains plain text.
void aramaKaydet(db::Connection& connection, const AramaKaydi& row) {
    connection.execute(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) "
                                      "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"),
                       {{QStringLiteral("KULLID"), row.KULLID},
                        {QStringLiteral("TERMINALNO"), row.TERMINALNO},
                        {QStringLiteral("KISIT1"), row.KISIT1},
                        {QStringLiteral("SONUC"), row.SONUC},
                        {QStringLiteral("AKTIFSURE"), row.AKTIFSURE}});
}

}  // namespace stock
