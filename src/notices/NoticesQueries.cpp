#include "notices/NoticesQueries.h"

#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"

namespace notices {

Kimlik kimlik(const core::TProgramUser& user) {
    Kimlik k;
    if (user.isPlasiyer()) {
        k.plaKodu = user.PlasiyerKodu;
        k.musteriId = user.PlasiyerKodu;
    } else {
        k.cariKodu = user.CariKodu;
        k.musteriId = user.CariKodu;
    }
    k.terminalNo = user.TerninalNo;
    return k;
}

std::optional<Duyuru> duyuruGetir(db::Connection& connection, DuyuruKaynagi kaynak, const Kimlik& kim) {
    db::Params params{{QStringLiteral("PLAKODU"), kim.plaKodu},
                      {QStringLiteral("CARIKOD"), kim.cariKodu},
                      {QStringLiteral("TERMINALNO"), kim.terminalNo}};
    QString sql;
    if (kaynak == DuyuruKaynagi::Tekrar) {
        sql = QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO");
    } else {
        sql = QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI");
        params.set(QStringLiteral("YERI"), kaynak == DuyuruKaynagi::Giris ? QStringLiteral("A") : QStringLiteral("P"));
    }
    const db::DataSet rows = connection.query(sql, params);
    if (rows.isEmpty()) return std::nullopt;
    // Only the first row is shown per call; the rest wait for the next ticks.
    Duyuru d;
    d.tip = rows.text(0, QStringLiteral("TIP"));
    d.mesaj = rows.text(0, QStringLiteral("ACIKLAMA"));
    d.inckeyno = int(rows.integer(0, QStringLiteral("INCKEYNO")));
    if (d.tip == QLatin1String("R")) d.resim = rows.value(0, QStringLiteral("RESIM")).toByteArray();
    d.yeri = kaynak == DuyuruKaynagi::Giris ? QStringLiteral("A") : QStringLiteral("P");
    d.islem = kaynak == DuyuruKaynagi::Tekrar ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    return d;
}

void duyuruKaydet(db::Connection& connection, const Duyuru& duyuru, const Kimlik& kim) {
    if (duyuru.yeri != QLatin1String("P")) return;
    if (duyuru.islem == QLatin1String("INSERT")) {
        connection.execute(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)") +
                               QStringLiteral("values(:reklam_id,:terminal_no,:musteri_id)"),
                           {{QStringLiteral("reklam_id"), duyuru.inckeyno},
                            {QStringLiteral("terminal_no"), kim.terminalNo},
                            {QStringLiteral("musteri_id"), kim.musteriId}});
    } else {
        connection.execute(
            QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE "
                           "REKLAM_ID=:REKLAM_ID AND TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"),
            {{QStringLiteral("REKLAM_ID"), duyuru.inckeyno},
             {QStringLiteral("TERMINAL_NO"), kim.terminalNo},
             {QStringLiteral("MUSTERI_ID"), kim.musteriId}});
    }
}

std::optional<QString> bugunVadeliEvrak(db::Connection& connection, const QString& cariKodu) {
    const db::DataSet rows =
        connection.query(QStringLiteral("EXEC ap_CekSenet_BuGun :CARIKOD"), {{QStringLiteral("CARIKOD"), cariKodu}});
    if (rows.isEmpty()) return std::nullopt;
    return rows.text(0, QStringLiteral("EVRAK_TIPI"));
}

QString cekSenetMesaji(const QString& evrakTipi) {
    return QStringLiteral("Ödemesi gelen ") + evrakTipi + QStringLiteral(" Bulunmaktadır.") +
           QStringLiteral(" Senet-Çek bilgilerinize  Finans – Beklemedeki evrak listesi bölümünden ulaşabilirsiniz ");
}

void istekKaydet(db::Connection& connection, const QString& cariKodu, const QString& kayitId, const QString& mesaj) {
    connection.execute(
        QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)"),
        {{QStringLiteral("CARIKOD"), cariKodu},
         {QStringLiteral("KAYITID"), kayitId},
         {QStringLiteral("MESSAGE"), mesaj}});
}

db::DataSet plasiyerBildirimleri(db::Connection& connection) {
    return connection.query(QStringLiteral("EXEC ap_PlasiyerBildirim"));
}

db::DataSet yuruyenYazilar(db::Connection& connection, const Kimlik& kim) {
    return connection.query(QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"),
                            {{QStringLiteral("PLAKODU"), kim.plaKodu}, {QStringLiteral("CARIKOD"), kim.cariKodu}});
}

}  // namespace notices
