#include "erp/SiparisQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <cmath>

namespace erp {

namespace {

// The newline between the parts also separates SQL words, so a part needs no blank at its end.
QString lines(std::initializer_list<const char*> parts) {
    QStringList out;
    for (const char* p : parts) out << QString::fromUtf8(p);
    return out.join(QLatin1Char('\n'));
}

const QString kSiparisNo = QStringLiteral("siparis_no");

}  // namespace

// With the flag set the procedure gets "H", the letter of an unlocked order; otherwise it gets a
// null that still has the string type.
db::DataSet bekleyenSiparisler(db::Connection& c, bool kilitliGelmesin) {
    return c.query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"),
                   {{QStringLiteral("KILIT"),
                     kilitliGelmesin ? QVariant(QStringLiteral("H")) : QVariant(QMetaType(QMetaType::QString))}});
}

// This only looks. The order can change state right afterwards, so a transfer has to rely on
// siparisiAyir().
bool siparisBekliyor(db::Connection& c, int siparisNo) {
    return !c.query(QStringLiteral("select siparis_no from tb_siparis where onaylanmis='H' and siparis_no=:siparis_no"),
                    {{kSiparisNo, siparisNo}})
                .isEmpty();
}

// Empty text stands for an unknown order as well as for one with no number; blanks around a stored
// number are removed.
QString siparisEntegreNo(db::Connection& c, int siparisNo) {
    const db::DataSet row = c.query(QStringLiteral("select entegre_no from tb_siparis where siparis_no=:siparis_no"),
                                    {{kSiparisNo, siparisNo}});
    return row.isEmpty() ? QString() : row.text(0, 0).trimmed();
}

// The two tables are joined on the customer code, so an order whose customer is not in
// tb_carisabit gives no row, and the form treats it as having no header. satir_isk is what remains
// of the total discount after the three general amounts: with a discount of 190 and a general
// amount of 90 it is 100.
db::DataSet siparisUst(db::Connection& c, int siparisNo) {
    static const QString sql = lines(
        {"select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
         "ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,"
         "tb_siparis.kosul_kodu,ISNAKLIYE,",
         "tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,"
         "SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,",
         "(tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as "
         "aratoplam,",
         "kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o",
         ",genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no",
         "and tb_siparis.cari_kodu=tb_carisabit.cari_kod"});
    return c.query(sql, {{kSiparisNo, siparisNo}});
}

db::DataSet siparisKalemleri(db::Connection& c, int siparisNo) {
    return c.query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "), {{kSiparisNo, siparisNo}});
}

// A side whose sum is zero, negative or null (no entries) becomes 0. The balance has no sign: borc
// 300 and alacak 500 give 200, and so does the reverse, so the two sides tell who owes.
Bakiye cariBakiye(db::Connection& c, const QString& cariKodu) {
    const db::DataSet row = c.query(QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "
                                                   ",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "
                                                   " from tblcahar where cari_kod=:cari_kod"),
                                    {{QStringLiteral("cari_kod"), cariKodu}});
    Bakiye b;
    if (row.isEmpty()) return b;
    b.borc = row.real(0, "TBORC");
    b.alacak = row.real(0, "TALACAK");
    b.bakiye = std::abs(b.borc - b.alacak);
    return b;
}

// The margin is taken on the net total, and each upper bound belongs to the lower grade: net 200
// and cost 150 give 25, which is "C", while 25.1 gives "B". A cost above the net makes the margin
// of a positive net negative and ends in "H".
QString puanHarfi(double netToplam, double alisToplam) {
    if (netToplam == 0) return QStringLiteral("H");
    const double m = (netToplam - alisToplam) * 100.0 / netToplam;
    if (m <= 0) return QStringLiteral("H");
    if (m <= 5) return QStringLiteral("G");
    if (m <= 10) return QStringLiteral("F");
    if (m <= 15) return QStringLiteral("E");
    if (m <= 20) return QStringLiteral("D");
    if (m <= 25) return QStringLiteral("C");
    if (m <= 30) return QStringLiteral("B");
    return QStringLiteral("A");
}

// Grades the stored lines against alis_fiat1 of the stock card. The join leaves a line without a
// stock card out of both sums.
QString siparisPuani(db::Connection& c, int siparisNo) {
    const db::DataSet row =
        c.query(QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from "
                               "tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no "
                               "and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"),
                {{kSiparisNo, siparisNo}});
    if (row.isEmpty()) return puanHarfi(0, 0);
    return puanHarfi(row.real(0, "nettoplam"), row.real(0, "alistoplam"));
}

QString duzeltmeMesaji(Duzeltme d) {
    switch (d) {
    case Duzeltme::SiparisBeklemiyor:
        return QStringLiteral(
            "Sipariş artık beklemede değil, başka bir kullanıcı aktarmış ya da silmiş olabilir. "
            "Hiçbir değişiklik yapılmadı.");
    case Duzeltme::SatirYok:
        return QStringLiteral("Satır bulunamadı, başka bir kullanıcı silmiş olabilir. Hiçbir değişiklik yapılmadı.");
    case Duzeltme::OnayVerilmis:
        return QStringLiteral("Sipariş başka bir kullanıcı tarafından onaylanmış. Hiçbir değişiklik yapılmadı.");
    case Duzeltme::Degismis:
        return QStringLiteral(
            "Sipariş başka bir kullanıcı tarafından değiştirilmiş, güncel hali gösteriliyor. "
            "Hiçbir değişiklik yapılmadı.");
    case Duzeltme::Yapildi: break;
    }
    return {};
}

bool bekleyenSiparisiTut(db::Connection& c, int siparisNo) {
    // A write, so the row stays locked against a transfer's claim until the caller ends.
    return c.execute(QStringLiteral("UPDATE tb_siparis SET onaylanmis = onaylanmis WHERE siparis_no = :siparis_no"
                                    " AND onaylanmis = 'H'"),
                     {{kSiparisNo, siparisNo}}) == 1;
}

SiparisUstDuzeltme siparisUstAlanlari(const db::DataSet& ust) {
    SiparisUstDuzeltme d;
    if (ust.isEmpty()) return d;
    d.siparisNot = ust.text(0, "siparis_not");
    d.sevkTipi = ust.text(0, "SEVKTIPI");
    d.sevkFirma = ust.text(0, "SEVKFIRMA");
    d.subeKodu = ust.text(0, "SUBE_KODU");
    d.depoKodu = int(ust.integer(0, "DEPO_KODU"));
    return d;
}

Duzeltme siparisUstKaydet(db::Connection& c, int siparisNo, const SiparisUstDuzeltme& onceki,
                          const SiparisUstDuzeltme& ust) {
    // Written only over what the detail read: another workstation's change is not lost.
    const int changed = c.execute(
        QStringLiteral("update tb_siparis set siparis_not=:siparis_not,SEVKTIPI=:SEVKTIPI,SEVKFIRMA=:SEVKFIRMA,"
                       "SUBE_KODU=:SUBE_KODU,DEPO_KODU=:DEPO_KODU where siparis_no=:siparis_no and onaylanmis='H'"
                       " and ISNULL(siparis_not,'')=:ESKI_NOT and ISNULL(SEVKTIPI,'')=:ESKI_SEVKTIPI"
                       " and ISNULL(SEVKFIRMA,'')=:ESKI_SEVKFIRMA and ISNULL(SUBE_KODU,'')=:ESKI_SUBE_KODU"
                       " and ISNULL(DEPO_KODU,0)=:ESKI_DEPO_KODU"),
        {{QStringLiteral("siparis_not"), ust.siparisNot},
         {QStringLiteral("SEVKTIPI"), ust.sevkTipi},
         {QStringLiteral("SEVKFIRMA"), ust.sevkFirma},
         {QStringLiteral("SUBE_KODU"), ust.subeKodu},
         {QStringLiteral("DEPO_KODU"), ust.depoKodu},
         {kSiparisNo, siparisNo},
         {QStringLiteral("ESKI_NOT"), onceki.siparisNot},
         {QStringLiteral("ESKI_SEVKTIPI"), onceki.sevkTipi},
         {QStringLiteral("ESKI_SEVKFIRMA"), onceki.sevkFirma},
         {QStringLiteral("ESKI_SUBE_KODU"), onceki.subeKodu},
         {QStringLiteral("ESKI_DEPO_KODU"), onceki.depoKodu}});
    if (changed == 1) return Duzeltme::Yapildi;
    return siparisBekliyor(c, siparisNo) ? Duzeltme::Degismis : Duzeltme::SiparisBeklemiyor;
}

Duzeltme satirSil(db::Connection& c, int siparisNo, int inckeyno) {
    db::Transaction tx(c);
    if (!bekleyenSiparisiTut(c, siparisNo)) return Duzeltme::SiparisBeklemiyor;
    if (c.execute(QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"),
                  {{QStringLiteral("inckeyno"), inckeyno}}) == 0)
        return Duzeltme::SatirYok;
    const Duzeltme d = toplamlariHesapla(c, siparisNo);
    if (d != Duzeltme::Yapildi) return d;
    tx.commit();
    return Duzeltme::Yapildi;
}

Duzeltme muhasebeOnayla(db::Connection& c, int siparisNo, const QString& onaylayan) {
    // Another office user's approval stands: only an open one is given.
    const int changed = c.execute(QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where "
                                                 "siparis_no=:siparis_no and muhasebe_onay='H' and onaylanmis='H'"),
                                  {{QStringLiteral("onaylayan"), onaylayan}, {kSiparisNo, siparisNo}});
    if (changed == 1) return Duzeltme::Yapildi;
    return siparisBekliyor(c, siparisNo) ? Duzeltme::OnayVerilmis : Duzeltme::SiparisBeklemiyor;
}

Duzeltme siparisSil(db::Connection& c, int siparisNo, const QString& onaylayan) {
    // Only a waiting order: one transferred meanwhile has its ERP document.
    const int changed =
        c.execute(QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() "
                                 "where siparis_no=:siparis_no and onaylanmis='H'"),
                  {{QStringLiteral("ONAYLAYAN"), onaylayan}, {kSiparisNo, siparisNo}});
    return changed == 1 ? Duzeltme::Yapildi : Duzeltme::SiparisBeklemiyor;
}

// Discounts of 10, 5 and 0 percent give 0.9 * 0.95 * 1 = 0.855.
double genelIskontoCarpani(double o1, double o2, double o3) {
    return (1 - o1 / 100.0) * (1 - o2 / 100.0) * (1 - o3 / 100.0);
}

// Each discount works on what the one before has left. With a gross of 1000, line discounts of 100
// and rates of 10, 5 and 0, the net is 900 and the amounts are 90, 5 percent of 810 = 40.5, and 0.
// Their sum, 130.5, equals 900 * (1 - 0.855). The other fields of the struct pass through
// unchanged, and bruttutar must be set before the call.
SiparisToplam genelIskontoTutarlari(SiparisToplam t, double satirIskonto, double o1, double o2, double o3) {
    const double n = t.bruttutar - satirIskonto;
    t.genelIsk1t = o1 / 100.0 * n;
    t.genelIsk2t = o2 / 100.0 * (n - t.genelIsk1t);
    t.genelIsk3t = o3 / 100.0 * (n - t.genelIsk1t - t.genelIsk2t);
    return t;
}

Duzeltme toplamlariHesapla(db::Connection& c, int siparisNo, SiparisToplam* toplam) {
    db::Transaction tx(c);
    if (!bekleyenSiparisiTut(c, siparisNo)) return Duzeltme::SiparisBeklemiyor;
    const db::DataSet ust = c.query(QStringLiteral("select cari_kodu,genel_isk1o,genel_isk2o,genel_isk3o from "
                                                   "tb_siparis where siparis_no=:siparis_no"),
                                    {{kSiparisNo, siparisNo}});
    if (ust.isEmpty()) return Duzeltme::SiparisBeklemiyor;
    const double o1 = ust.real(0, "genel_isk1o"), o2 = ust.real(0, "genel_isk2o"), o3 = ust.real(0, "genel_isk3o");
    // The general factor goes into the text as a number with a point, whatever the locale.
    const QString g = QString::number(genelIskontoCarpani(o1, o2, o3), 'g', 17);
    // 100.0: with integer discount columns SQL Server would divide as integers.
    const QString l =
        QStringLiteral("(1-isk1/100.0)*(1-isk2/100.0)*(1-isk3/100.0)*(1-isk4/100.0)*(1-isk5/100.0)*(1-isk6/100.0)");
    const db::DataSet row = c.query(
        QStringLiteral("select sum(brutfiyat*miktar) as Bruttutar,sum(miktar*brutfiyat*(1-%1*%2)) as iskonto,"
                       "sum(miktar*brutfiyat*%1*%2*kdv_orani/100.0) as kdv,sum(miktar*brutfiyat*(1-%2)) as "
                       "satiriskonto from tb_siparisdetay where cari_kodu=:cari_kodu and siparis_no=:siparis_no")
            .arg(g, l),
        {{QStringLiteral("cari_kodu"), ust.text(0, "cari_kodu")}, {kSiparisNo, siparisNo}});
    SiparisToplam t;
    double satirIskonto = 0;
    if (!row.isEmpty()) {
        t.bruttutar = row.real(0, "Bruttutar");
        t.iskonto = row.real(0, "iskonto");
        t.kdv = row.real(0, "kdv");
        satirIskonto = row.real(0, "satiriskonto");
    }
    t.genelToplam = t.bruttutar - t.iskonto + t.kdv;
    t = genelIskontoTutarlari(t, satirIskonto, o1, o2, o3);
    c.execute(QStringLiteral("update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,genel_toplam=:genel_toplam,"
                             "iskonto=:iskonto,genel_isk1t=:genel_isk1t,genel_isk2t=:genel_isk2t,"
                             "genel_isk3t=:genel_isk3t where siparis_no=:siparis_no"),
              {{QStringLiteral("brut_toplam"), t.bruttutar},
               {QStringLiteral("kdv"), t.kdv},
               {QStringLiteral("genel_toplam"), t.genelToplam},
               {QStringLiteral("iskonto"), t.iskonto},
               {QStringLiteral("genel_isk1t"), t.genelIsk1t},
               {QStringLiteral("genel_isk2t"), t.genelIsk2t},
               {QStringLiteral("genel_isk3t"), t.genelIsk3t},
               {kSiparisNo, siparisNo}});
    tx.commit();
    if (toplam) *toplam = t;
    return Duzeltme::Yapildi;
}

// The update has no condition on the old state, so the caller must have claimed the order first.
int siparisAktarildi(db::Connection& c, int siparisNo, const QString& yanit, const QString& aktaran,
                     const QString& entegreNo) {
    static const QString sql =
        lines({"UPDATE ", "tb_siparis ", "SET ", "siparis_yanit = :siparis_yanit,", "onaylanmis = :onaylanmis,",
               "onay_tarih = GETDATE(),", "aktaran = :aktaran,", "entegre = :entegre,", "entegre_no = :entegre_no",
               "WHERE ", "siparis_no = :siparis_no"});
    return c.execute(sql, {{QStringLiteral("siparis_yanit"), yanit},
                           {QStringLiteral("onaylanmis"), QStringLiteral("E")},
                           {QStringLiteral("aktaran"), aktaran},
                           {QStringLiteral("entegre"), QStringLiteral("E")},
                           {QStringLiteral("entegre_no"), entegreNo},
                           {kSiparisNo, siparisNo}});
}

// Test and claim are one statement, so no other session can get in between. The state stays "H":
// what holds the order is the row lock of the caller's transaction, not the name in aktaran.
// ISNULL lets a null and an empty number both count as none. Zero changed rows mean that the order
// was no longer free.
bool siparisiAyir(db::Connection& c, int siparisNo, const QString& aktaran) {
    return c.execute(QStringLiteral("UPDATE tb_siparis SET aktaran = :aktaran WHERE siparis_no = :siparis_no"
                                    " AND onaylanmis = 'H' AND ISNULL(entegre_no, '') = ''"),
                     {{QStringLiteral("aktaran"), aktaran}, {kSiparisNo, siparisNo}}) == 1;
}

// Once the number is stored, siparisiAyir() refuses the order even while its state is still "H",
// so the document is not created a second time.
void entegreNoKaydet(db::Connection& c, int siparisNo, const QString& entegreNo) {
    c.execute(QStringLiteral("UPDATE tb_siparis SET entegre_no = :entegre_no WHERE siparis_no = :siparis_no"),
              {{QStringLiteral("entegre_no"), entegreNo}, {kSiparisNo, siparisNo}});
}

// The detail form reads PLASIYER_KODU and PLASIYER_ACIKLAMA from the result.
db::DataSet plasiyerler(db::Connection& c) { return c.query(QStringLiteral("EXEC ap_GetPlasiyer")); }

}  // namespace erp
