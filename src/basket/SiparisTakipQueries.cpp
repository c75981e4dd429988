#include "basket/SiparisTakipQueries.h"

#include "basket/SepetQueries.h"
#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"


namespace basket {

namespace {

// Shared by siparisler and siparisDetaylari, so that an order list and its lines are asked for
// with the same state: true sends "E", false sends "H".
db::Params cariVeOnay(const QString& cariKodu, bool onaylanmis) {
    return {{QStringLiteral("CARIKOD"), cariKodu},
            {QStringLiteral("ONAY"), onaylanmis ? QStringLiteral("E") : QStringLiteral("H")}};
}

// A basket line as the follow-up and the balance moves write it: no discount, no special price.
void sepetSatiri(db::Connection& connection, const core::TProgramUser& user, const QString& stokKodu, double miktar,
                 const QString& spNot) {
    // Only the stock, quantity and note are set. Everything else in SepetGirisi keeps its default,
    // so a field added there needs a default that suits these moves too.
    SepetGirisi giris;
    giris.stokKodu = stokKodu;
    giris.miktar = miktar;
    giris.spNot = spNot;
    sepeteEkle(connection, user, giris);
}

}  // namespace

db::DataSet siparisler(db::Connection& connection, const QString& cariKodu, bool onaylanmis) {
    return connection.query(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"), cariVeOnay(cariKodu, onaylanmis));
}

// Takes no order number: it brings the lines of all the customer's orders in that state at once,
// for siparisinSatirlari to pick from.
db::DataSet siparisDetaylari(db::Connection& connection, const QString& cariKodu, bool onaylanmis) {
    return connection.query(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"), cariVeOnay(cariKodu, onaylanmis));
}

// Copies the matching rows, in their original order, into a new set with the same columns. With
// siparis_no values 7, 9, 7 and siparisNo 7, the result holds the first and third rows; without a
// match it has no rows but keeps its columns.
db::DataSet siparisinSatirlari(const db::DataSet& satirlar, qint64 siparisNo) {
    db::DataSet out(satirlar.columns());
    const int key = satirlar.columnIndex(QStringLiteral("siparis_no"));
    // A set that lacks the column gives an empty result instead of being read at a negative index.
    if (key < 0) return out;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        if (satirlar.integer(r, key) != siparisNo) continue;
        QList<QVariant> row;
        for (int c = 0; c < satirlar.columnCount(); ++c) row << satirlar.value(r, c);
        out.appendRow(row);
    }
    return out;
}

int siparisiSepeteEkle(db::Connection& connection, const core::TProgramUser& user, int siparisNo) {
    // The procedure tells nothing of what it left out: the lines this writer holds at this
    // workstation are counted before and after it, in one unit, so no other write counts.
    const QString sayim = QStringLiteral(
        "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu=:CARIKOD AND kayit_id=:KAYITID AND terminal_no=:TERMINALNO "
        "AND plasiyermi=:PLASIYERMI");
    const db::Params yazan{{QStringLiteral("CARIKOD"), user.CariKodu},
                           {QStringLiteral("KAYITID"), user.kayitId()},
                           {QStringLiteral("TERMINALNO"), user.TerninalNo},
                           {QStringLiteral("PLASIYERMI"), user.Plasiyermi}};
    db::Transaction unit(connection);
    const qint64 once = connection.query(sayim, yazan).integer(0, 0);
    connection.execute(QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"),
                       {{QStringLiteral("SIPNO"), siparisNo},
                        {QStringLiteral("PLASIYERMI"), user.Plasiyermi},
                        {QStringLiteral("PLASIYERKODU"), user.PlasiyerKodu},
                        {QStringLiteral("TERMINALNO"), user.TerninalNo},
                        {QStringLiteral("KAYITID"), user.kayitId()}});
    const qint64 sonra = connection.query(sayim, yazan).integer(0, 0);
    unit.commit();
    return int(sonra - once);
}

db::DataSet takipListesi(db::Connection& connection, const QString& cariKodu) {
    return connection.query(QStringLiteral("EXEC ap_TakipListesi :CARIKOD"), {{QStringLiteral("CARIKOD"), cariKodu}});
}

// One matching row or several both count as followed, since only emptiness is tested.
bool takipteMi(db::Connection& connection, const QString& cariKodu, const QString& stokKodu) {
    return !connection
                .query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND "
                                      "STOK_KODU=:STOKKODU"),
                       {{QStringLiteral("CARIKODU"), cariKodu}, {QStringLiteral("STOKKODU"), stokKodu}})
                .isEmpty();
}

// Inserts without looking for an existing row, so a caller that wants a stock listed once asks
// takipteMi first.
void takibeEkle(db::Connection& connection, const QString& cariKodu, const QString& stokKodu, int miktar) {
    connection.execute(QStringLiteral("INSERT INTO tb_stoktakiplistesi\n"
                                      "(CARI_KODU,STOK_KODU,MIKTAR)\n"
                                      "VALUES\n"
                                      "(:CARI_KODU,:STOK_KODU,:MIKTAR)"),
                       {{QStringLiteral("CARI_KODU"), cariKodu},
                        {QStringLiteral("STOK_KODU"), stokKodu},
                        {QStringLiteral("MIKTAR"), miktar}});
}

void takiptenSil(db::Connection& connection, int inckeyno) {
    connection.execute(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"),
                       {{QStringLiteral("KEY"), inckeyno}});
}

db::DataSet gelenTakipler(db::Connection& connection, const QString& cariKodu) {
    // The join drops a followed stock that has no row in vw_liste, whatever its quantity. The
    // state codes are compared literally, so a new in-stock state has to be added to this list to
    // be noticed.
    return connection.query(
        QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
                       "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "
                       "and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')"),
        {{QStringLiteral("cari_kodu"), cariKodu}});
}

// Stores the mark on the follow-up row as 1 or 0 and moves nothing. takipleriSepeteAktar goes by
// the list it is given, not by this column.
void takipOnayYaz(db::Connection& connection, int inckeyno, bool onay) {
    connection.execute(QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:onay WHERE INCKEYNO=:KEY"),
                       {{QStringLiteral("onay"), onay ? 1 : 0}, {QStringLiteral("KEY"), inckeyno}});
}

void takipleriSepeteAktar(db::Connection& connection, const core::TProgramUser& user,
                          const QList<GelenTakip>& gelenler) {
    // One transaction spans the whole list, not each arrival: if the third of five throws,
    // commit() is not reached and the first two are not kept either.
    db::Transaction transaction(connection);
    for (const GelenTakip& gelen : gelenler) {
        sepetSatiri(connection, user, gelen.stokKodu, gelen.miktar, QString());
        // Deleting by key removes just the row that was moved; a second follow-up of the same
        // stock would stay.
        takiptenSil(connection, gelen.inckeyno);
    }
    transaction.commit();
}

db::DataSet tumTakipler(db::Connection& connection, const QString& plasiyerKodu) {
    // An empty code is bound as a null value, not as empty text; this is how the procedure is
    // asked for every customer instead of one representative's.
    return connection.query(QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"),
                            {{QStringLiteral("PLASIYERKODU"), plasiyerKodu.isEmpty() ? QVariant() : plasiyerKodu}});
}

db::DataSet siparisBakiyeleri(db::Connection& connection, const QString& cariKodu, const QDate& ilk,
                              const QDate& son) {
    return connection.query(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"),
                            {{QStringLiteral("CARKODS"), cariKodu},
                             {QStringLiteral("ILKTARIH"), ilk},
                             {QStringLiteral("SONTARIH"), son}});
}

db::DataSet stokMusteriSiparisleri(db::Connection& connection, const QString& stokKodu) {
    // SUBEKODU is fixed at 0, so callers choose the stock but not the branch.
    return connection.query(QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"),
                            {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("SUBEKODU"), 0}});
}

void bakiyeyiSepeteAktar(db::Connection& connection, const core::TProgramUser& user, const BakiyeSatiri& satir,
                         const QDate& bugun) {
    // Opened before the first write so that the cancellation and the basket line share it. An
    // exception from either leaves the function before commit().
    db::Transaction transaction(connection);
    // The customer comes from the session user, not from `satir`, so the balance must belong to
    // the customer currently worked for. The date is handed in by the caller rather than read from
    // the clock here.
    connection.execute(QStringLiteral("INSERT INTO tb_siparisbakiyeislem\n"
                                      "           (cari_kod\n"
                                      "           ,islem_tarih\n"
                                      "           ,stok_kodu\n"
                                      "           ,siparis_no\n"
                                      "           ,kalan_miktar\n"
                                      "           ,islem\n"
                                      "           ,durum\n"
                                      "           ,ACIKLAMA\n"
                                      "           ,KAYITID\n"
                                      "           ,TERMINALNO)\n"
                                      "     VALUES\n"
                                      "           (:cari_kod\n"
                                      "           ,:islem_tarih\n"
                                      "           ,:stok_kodu\n"
                                      "           ,:siparis_no\n"
                                      "           ,:kalan_miktar\n"
                                      "           ,:islem\n"
                                      "           ,:durum\n"
                                      "           ,:ACIKLAMA\n"
                                      "           ,:KAYITID\n"
                                      "          ,:TERMINALNO\n"
                                      ")"),
                       {{QStringLiteral("cari_kod"), user.CariKodu},
                        {QStringLiteral("islem_tarih"), bugun},
                        {QStringLiteral("stok_kodu"), satir.stokKodu},
                        {QStringLiteral("siparis_no"), satir.fisNo},
                        {QStringLiteral("kalan_miktar"), satir.kalanMiktar},
                        {QStringLiteral("islem"), QStringLiteral("IPTAL")},
                        {QStringLiteral("durum"), QStringLiteral("A")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Sepete eklendi.")},
                        {QStringLiteral("KAYITID"), user.kayitId()},
                        {QStringLiteral("TERMINALNO"), user.TerninalNo}});
    // Uses the same kalanMiktar as the record above: a remaining 5 is cancelled as 5 and enters
    // the basket as 5. The note tells these lines from moved arrivals, which pass an empty one.
    sepetSatiri(connection, user, satir.stokKodu, satir.kalanMiktar, QStringLiteral("Sipariş Bakiyeden"));
    transaction.commit();
}

// QString::number writes the double without trailing zeros, so 5.0 reads "5" and 2.5 reads "2.5".
QString bakiyeEklendiMesaji(const BakiyeSatiri& satir) {
    return QStringLiteral("Sipariş Bakiyesi ") + satir.stokKodu + QStringLiteral(" Kodlu stok ") +
           QString::number(satir.kalanMiktar) + QStringLiteral(" adet olarak eklendi");
}

// Only the year of `bugun` matters: any day in 2024 gives the start of 2023 to the end of 2024, so
// the range is always two full calendar years.
std::pair<QDate, QDate> bakiyeTarihAraligi(const QDate& bugun) {
    return {QDate(bugun.year() - 1, 1, 1), QDate(bugun.year(), 12, 31)};
}

}  // namespace basket
