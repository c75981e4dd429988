#include "stock/StokMuadilQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace stock {

db::DataSet hizliStok(db::Connection& connection, const QString& metin, const QString& marka, const QString& muadilId) {
    return connection.query(
        QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"),
        {{QStringLiteral("METIN"), metin}, {QStringLiteral("MARKA"), marka}, {QStringLiteral("MUADILID"), muadilId}});
}

namespace {

// Each stock by its own statement; a stock that is gone undoes the whole change.
MuadilSonucu update(db::Connection& connection, db::Transaction& transaction, const QString& sql,
                    const QStringList& kodlar, MuadilSonucu result) {
    for (const QString& kod : kodlar) {
        const db::Params params =
            result.muadilId > 0 ? db::Params{{QStringLiteral("MUID"), result.muadilId}, {QStringLiteral("KOD"), kod}}
                                : db::Params{{QStringLiteral("KOD"), kod}};
        if (connection.execute(sql, params) == 0) result.bulunamayan << kod;
    }
    if (result.ok())
        transaction.commit();
    else
        transaction.rollback();
    return result;
}

}  // namespace

MuadilSonucu muadilYap(db::Connection& connection, const QStringList& stokKodlari) {
    db::Transaction transaction(connection);
    const db::DataSet max =
        connection.query(QStringLiteral("SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)"));
    MuadilSonucu result;
    // No stock at all counts as highest 0.
    result.muadilId = max.isEmpty() || max.value(0, 0).isNull() ? 1 : int(max.value(0, 0).toLongLong());
    if (result.muadilId < 1) result.muadilId = 1;
    return update(connection, transaction,
                  QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"), stokKodlari, result);
}

MuadilSonucu muadildenCikar(db::Connection& connection, const QStringList& stokKodlari) {
    db::Transaction transaction(connection);
    return update(connection, transaction, QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD"),
                  stokKodlari, {});
}

}  // namespace stock
