#include "stock/TamamlayiciQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace stock {

namespace {

bool grupVar(db::Connection& connection, int id) {
    return !connection
                .query(QStringLiteral("SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE tamamlayici_id=:id"),
                       {{QStringLiteral("id"), id}})
                .isEmpty();
}

}  // namespace

db::DataSet tamamlayiciGrupListesi(db::Connection& connection) {
    return connection.query(QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama"));
}

db::DataSet tamamlayiciUyeAdlari(db::Connection& connection, int tamamlayiciId) {
    return connection.query(
        QStringLiteral("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM "
                       "tb_tamamlayici_urundetay,tb_stoksabit where  "
                       "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=:tamamlayici_id"),
        {{QStringLiteral("tamamlayici_id"), tamamlayiciId}});
}

bool tamamlayiciGrupEkle(db::Connection& connection, const QString& aciklama) {
    if (aciklama.trimmed().isEmpty()) return false;
    connection.execute(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama)"),
                       {{QStringLiteral("aciklama"), aciklama.trimmed()}});
    return true;
}

bool tamamlayiciGrupSil(db::Connection& connection, int tamamlayiciId) {
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:id"),
                       {{QStringLiteral("id"), tamamlayiciId}});
    if (connection.execute(QStringLiteral("DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id=:id"),
                           {{QStringLiteral("id"), tamamlayiciId}}) == 0) {
        transaction.rollback();
        return false;
    }
    transaction.commit();
    return true;
}

bool tamamlayiciUyeEkle(db::Connection& connection, int tamamlayiciId, const QString& stokKodu) {
    if (stokKodu.trimmed().isEmpty()) return false;
    db::Transaction transaction(connection);
    const db::DataSet stok =
        connection.query(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"),
                         {{QStringLiteral("stok_kodu"), stokKodu.trimmed()}});
    if (stok.isEmpty() || !grupVar(connection, tamamlayiciId)) return false;
    connection.execute(
        QStringLiteral(
            "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (:tamamlayici_id, :stok_kodu)"),
        {{QStringLiteral("tamamlayici_id"), tamamlayiciId}, {QStringLiteral("stok_kodu"), stok.text(0, 0)}});
    transaction.commit();
    return true;
}

bool tamamlayiciUyeSil(db::Connection& connection, int tamamlayiciId, const QString& stokKodu) {
    db::Transaction transaction(connection);
    if (connection.execute(
            QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:tamamlayici_id AND "
                           "stok_kodu=:stok_kodu"),
            {{QStringLiteral("tamamlayici_id"), tamamlayiciId}, {QStringLiteral("stok_kodu"), stokKodu}}) == 0)
        return false;
    transaction.commit();
    return true;
}

}  // namespace stock
