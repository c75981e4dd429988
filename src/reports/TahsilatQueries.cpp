#include "reports/TahsilatQueries.h"

#include "core/session/TProgramUser.h"
#include "core/util/HalfEven.h"
#include "platform/db/Connection.h"

#include <cmath>

namespace reports {

// An empty representative code is sent as a null, not as an empty string; the null is what stands
// for no restriction.
db::DataSet ziyaretListesi(db::Connection& connection, const core::TProgramUser& user, const QDate& bas,
                           const QDate& bit) {
    const QVariant plasiyer = user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(user.CariPlasiyerKodu);
    return connection.query(
        QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"),
        {{QStringLiteral("PLSKODU"), plasiyer}, {QStringLiteral("BAS"), bas}, {QStringLiteral("BIT"), bit}});
}

// An empty result means no visit is stored yet for that customer and day, and the caller then
// saves with yeni set. Otherwise row 0 is taken.
std::optional<ZiyaretKaydi> gununZiyareti(db::Connection& connection, const QString& cariKod, const QDate& tarih) {
    const db::DataSet rows =
        connection.query(QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"),
                         {{QStringLiteral("cari_kod"), cariKod}, {QStringLiteral("tarih"), tarih}});
    if (rows.isEmpty()) return std::nullopt;
    return ZiyaretKaydi{rows.text(0, "cari_kod"), rows.dateTime(0, "tarih").date(), rows.dateTime(0, "giristarih"),
                        rows.dateTime(0, "cikistarih"), rows.text(0, "notlar")};
}

int ziyaretKaydet(db::Connection& connection, const ZiyaretKaydi& ziyaret, bool yeni) {
    const db::Params params{{QStringLiteral("cari_kod"), ziyaret.cari_kod},
                            {QStringLiteral("tarih"), ziyaret.tarih},
                            {QStringLiteral("giristarih"), ziyaret.giristarih},
                            {QStringLiteral("cikistarih"), ziyaret.cikistarih},
                            {QStringLiteral("notlar"), ziyaret.notlar}};
    if (yeni) {
        return connection.execute(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod,tarih,giristarih,cikistarih,notlar) "
                                                 "VALUES (:cari_kod,:tarih,:giristarih,:cikistarih,:notlar)"),
                                  params);
    }
    // Other programs write visits without an entry time; '=' never matches NULL.
    return connection.execute(
        QStringLiteral("UPDATE TB_ZIYARET SET cikistarih=:cikistarih,notlar=:notlar "
                       "WHERE cari_kod=:cari_kod AND tarih=:tarih "
                       "AND (giristarih=:giristarih OR (giristarih IS NULL AND :giristarih IS NULL))"),
        params);
}

db::DataSet gununTahsilatlari(db::Connection& connection, const QString& cariKod, const QDate& tarih) {
    return connection.query(
        QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"),
        {{QStringLiteral("CARIKOD"), cariKod}, {QStringLiteral("TARIH"), tarih}});
}

// The insert does not set tl_inckeyno, the key tahsilatSil deletes by, so a new collection has to
// be reloaded before it can be deleted.
void tahsilatKaydet(db::Connection& connection, const TahsilatGirisi& giris) {
    connection.execute(
        QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,"
                       "TL_KAYDEDEN)\nVALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)"),
        {{QStringLiteral("CARIKOD"), giris.cariKod},
         {QStringLiteral("TARIH"), giris.tarih},
         {QStringLiteral("TAHSILATSEKLI"), giris.tahsilatSekli},
         {QStringLiteral("VADE"), giris.vade},
         {QStringLiteral("MIKTAR"), giris.miktar},
         {QStringLiteral("NOT"), giris.notlar},
         {QStringLiteral("KAYDEDEN"), giris.kaydeden}});
}

void tahsilatSil(db::Connection& connection, qint64 inckeyno) {
    connection.execute(QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno"),
                       {{QStringLiteral("inckeyno"), inckeyno}});
}

// The average is weighted by amount: 100 due in 10 days and 300 due in 30 give (1000 + 9000) / 400
// = 25 days from bugun. Apart from rounding, bugun does not affect the result; it is just the day
// the distances are counted from.
TahsilatOzeti tahsilatOzeti(const db::DataSet& tahsilatlar, const QDate& bugun) {
    TahsilatOzeti ozet;
    ozet.belgeAdedi = tahsilatlar.rowCount();
    double gunTutar = 0;
    for (int r = 0; r < tahsilatlar.rowCount(); ++r) {
        const double miktar = tahsilatlar.real(r, "TL_MIKTAR");
        ozet.toplam += miktar;
        // Past due dates count as negative days. An invalid date gives 0 days, so its amount
        // weighs in as if due on bugun.
        gunTutar += double(bugun.daysTo(tahsilatlar.dateTime(r, "TL_VADE").date())) * miktar;
    }
    // Amounts are in kuruş: a total under half a kuruş is what is left of cancelling amounts
    // after the float sums, and dividing by it would give an absurd date.
    if (std::fabs(ozet.toplam) < 0.005) return ozet;
    // With 1,000,000.00 due in 365 days and -999,999.99 due today the total is 0.01 and the
    // quotient about 3.65e10 days, which the next check drops. Count and total are kept in that
    // case.
    const double gun = gunTutar / ozet.toplam;
    // Beyond any real due date (a tiny total against large amounts): no average either.
    if (!std::isfinite(gun) || std::fabs(gun) > 3.0e6) return ozet;
    ozet.ortalamaVade = bugun.addDays(core::roundHalfEven(gun));
    return ozet;
}

}  // namespace reports
