#include "basket/SepetQueries.h"

#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"

namespace basket {

namespace {

db::Params ortak(const core::TProgramUser& user, const SepetGirisi& giris) {
    return {{QStringLiteral("miktar"), giris.miktar},
            {QStringLiteral("plasiyermi"), user.Plasiyermi},
            {QStringLiteral("plasiyer_kodu"), user.PlasiyerKodu},
            {QStringLiteral("terminal_no"), user.TerninalNo},
            {QStringLiteral("cep_isk"), giris.cepIsk},
            {QStringLiteral("kayit_id"), user.kayitId()},
            {QStringLiteral("sp_not"), giris.spNot.isNull() ? QStringLiteral("") : giris.spNot},
            {QStringLiteral("OZELFIYAT"), giris.ozelFiyat}};
}

}  // namespace

void sepeteEkle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris) {
    db::Params params = ortak(user, giris);
    params.set(QStringLiteral("cari_kodu"), user.CariKodu);
    params.set(QStringLiteral("stok_kodu"), giris.stokKodu);
    connection.execute(QStringLiteral("insert into tb_sepet\n"
                                      "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                                      "kayit_id,sp_not,OZELFIYAT)\n"
                                      "values\n"
                                      "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,"
                                      ":cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"),
                       params);
}

void sepetiGuncelle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris,
                    int inckeyno) {
    db::Params params = ortak(user, giris);
    params.set(QStringLiteral("inckeyno"), inckeyno);
    connection.execute(QStringLiteral("update tb_sepet set\n"
                                      "miktar=:miktar,\n"
                                      "cep_isk=:cep_isk,\n"
                                      "plasiyermi=:plasiyermi,\n"
                                      "plasiyer_kodu=:plasiyer_kodu,\n"
                                      "terminal_no=:terminal_no,\n"
                                      "kayit_id=:kayit_id,\n"
                                      "sp_not =:sp_not,\n"
                                      "OZELFIYAT =:OZELFIYAT\n"
                                      "where \n"
                                      "inckeyno =:inckeyno"),
                       params);
}

}  // namespace basket
