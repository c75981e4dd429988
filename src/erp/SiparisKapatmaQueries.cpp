#include "erp/SiparisKapatmaQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlQuote.h"
#include "platform/db/Transaction.h"
#include "platform/erp/Kernel.h"

namespace erp {

namespace {

// The open customer order lines: the columns every mode lists and the conditions they share.
const QString kSelect = QStringLiteral(
    "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS "
    "SIPDURUM,");
// The fragments are joined as plain text, so their ends matter: this one closes with a comma
// because a STOK_ADI column must follow it.
const QString kColumns = QStringLiteral(
    "TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,");
// KESILECEKMIK is the smaller of the remainder and STOK_BAKIYE. With STHAR_GCMIK 10 and
// FIRMA_DOVTUT 4 the remainder is 6: a STOK_BAKIYE of 3 gives 3, one of 20 gives 6. A null
// STOK_BAKIYE makes the comparison unknown, so ELSE gives the remainder.
const QString kQuantities = QStringLiteral(
    "FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
    "(STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE ");
// Also holds the join between TBLSIPATRA and TBLSIPAMAS; a query without it would pair every line
// with every header. L_YEDEK9 chooses the columns compared: at -1 they are STHAR_GCMIK2 and
// KKMALF, otherwise STHAR_GCMIK and STHAR_MALFISK. A line with STHAR_GCMIK 10 and FIRMA_DOVTUT 10
// is still open if its STHAR_MALFISK differs from FIRMA_DOVMAL. There is no AND at either end, so
// callers add their own.
const QString kOpen = QStringLiteral(
    "(STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) "
    "OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND "
    "(TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
    "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')");
// Ends in AND, so a condition must follow. The 'K' that siparisSatiriKapatma writes to STHAR_HTUR
// fails this test, which is what takes a closed line off the lists.
const QString kHeaderOpen = QStringLiteral(
    "(STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ");
const QString kOrder = QStringLiteral(" ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT");
// A null TIPI fails both comparisons, so such an order is left out as well.
const QString kNotReturns = QStringLiteral("((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND ");

// A null of a typed column, such as an integer, could otherwise turn into "0" and pass for a real
// value.
QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

}  // namespace

// GROUP BY gives each branch once, but in no promised order. No rows give an empty list.
QStringList kapatmaSubeleri(db::Connection& connection, bool isCokluSube) {
    const db::DataSet rows = connection.query(isCokluSube
                                                  ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                                                  : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR"));
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, 0);
    return out;
}

bool subeKoduGecerli(const QString& subeKodu) {
    if (subeKodu.isEmpty() || subeKodu.size() > 9) return false;
    for (const QChar c : subeKodu)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool siparisNoVar(db::Connection& connection, const QString& belgeNo) {
    return !connection
                .query(QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"),
                       {{QStringLiteral("BELGENO"), LikeBracketEscaped(belgeNo)}})
                .isEmpty();
}

bool cariVar(db::Connection& connection, const QString& cariKodu) {
    return !connection
                .query(QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"),
                       {{QStringLiteral("CARI_KOD"), cariKodu}})
                .isEmpty();
}

bool markaVar(db::Connection& connection, const QString& marka) {
    return !connection
                .query(QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA"), {{QStringLiteral("MARKA"), marka}})
                .isEmpty();
}

db::DataSet siparisSatirlari(db::Connection& connection, const QString& fisNo, const QString& subeKodu) {
    const QString sql = kSelect + kColumns + QStringLiteral("VW_LISTE.STOK_ADI,") + kQuantities +
                        QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND ") +
                        kHeaderOpen + kNotReturns +
                        QStringLiteral("(TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND ") + kOpen +
                        QStringLiteral(" AND (TBLSIPATRA.FISNO=:FISNO)") + kOrder;
    return connection.query(sql, {{QStringLiteral("SUBE_KODU"), subeKodu}, {QStringLiteral("FISNO"), fisNo}});
}

// A request is matched by customer, stock code and order number, not by line number. If an order
// has the same stock code on two lines, both are listed with the same INC_KEY_NO. Only requests
// with DURUM 'A' count, so one that talepKapat has set to 'K' drops out.
db::DataSet talepSatirlari(db::Connection& connection, const QString& cariKodu, const QString& subeKodu) {
    const QString sql =
        QStringLiteral("SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' "
                       "THEN 'Açık' END  AS SIPDURUM,TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) "
                       "AS STHAR_SATISK1, TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,") +
        kQuantities +
        QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE (TBLSIPATRA.SUBE_KODU "
                       "=:SUBE_KODU) AND ") +
        kHeaderOpen + QStringLiteral("(TBLSIPAMAS.CARI_KODU = :CKOD1) AND ") + kNotReturns +
        QStringLiteral("(TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = "
                       "TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU) "
                       "AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND (ISLEM = "
                       "'IPTAL') AND ") +
        kOpen + QStringLiteral(" AND (STHAR_CARIKOD= :CKOD2)") + kOrder;
    // The customer is bound twice because the header's CARI_KODU and the line's STHAR_CARIKOD must
    // both match it.
    return connection.query(sql, {{QStringLiteral("SUBE_KODU"), subeKodu},
                                  {QStringLiteral("CKOD1"), cariKodu},
                                  {QStringLiteral("CKOD2"), cariKodu}});
}

db::DataSet cariSatirlari(db::Connection& connection, const QString& cariKodu, const QString& subeKodu) {
    const QString sql = kSelect + kColumns + QStringLiteral("VW_LISTE.STOK_ADI,") + kQuantities +
                        QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND ") +
                        kHeaderOpen + QStringLiteral("(TBLSIPAMAS.CARI_KODU = :CKOD1) AND ") + kNotReturns +
                        QStringLiteral("(TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND ") + kOpen +
                        QStringLiteral(" AND (STHAR_CARIKOD= :CKOD2)") + kOrder;
    return connection.query(sql, {{QStringLiteral("SUBE_KODU"), subeKodu},
                                  {QStringLiteral("CKOD1"), cariKodu},
                                  {QStringLiteral("CKOD2"), cariKodu}});
}

db::DataSet markaSatirlari(db::Connection& connection, const QString& marka, const QString& subeKodu) {
    // The brand closing has always looked at branch 0 only, beside the chosen branch.
    const QString sql = kSelect + kColumns + QStringLiteral("STOK_ADI,") + kQuantities +
                        QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0) AND ") +
                        kHeaderOpen + kNotReturns +
                        QStringLiteral("(TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND ") + kOpen +
                        QStringLiteral(" AND (MARKA =:MKOD) AND (TBLSIPATRA.SUBE_KODU =:SUBEKODU)") + kOrder;
    return connection.query(sql, {{QStringLiteral("MKOD"), marka}, {QStringLiteral("SUBEKODU"), subeKodu}});
}

// The present state is not checked, so closing a request again just overwrites the user and the
// time. An unknown key changes no row and raises no error here. The time is the database server's,
// not the workstation's.
void talepKapat(db::Connection& connection, const QVariant& incKeyNo, const QString& kapatanKullanici) {
    connection.execute(QStringLiteral("UPDATE tb_siparisbakiyeislem\n"
                                      "   SET durum ='K'\n"
                                      "      ,kapatan_kullanici = :kapatan_kullanici\n"
                                      "      ,kapatma_tarihi    = GETDATE()\n"
                                      " WHERE inc_key_no=:inc_key_no"),
                       {{QStringLiteral("kapatan_kullanici"), kapatanKullanici},
                        {QStringLiteral("inc_key_no"), incKeyNo}});
}

db::DataSet bakiyeIslemleri(db::Connection& connection) {
    return connection.query(QStringLiteral("EXEC ap_SiparisBakiyeIslemleri"));
}

// The customer code is read from STHAR_ACIKLAMA, which kOpen requires to equal the header's
// CARI_KODU; siparisSatiriKapatma compares the same column again. Only talepSatirlari selects
// INC_KEY_NO by name, and rows without that column get a null request key.
KapatilacakSatir kapatilacakSatir(const db::DataSet& rows, int row) {
    const int talep = rows.columnIndex(QStringLiteral("INC_KEY_NO"));
    return {text(rows.value(row, QStringLiteral("FISNO"))), text(rows.value(row, QStringLiteral("STOK_KODU"))),
            text(rows.value(row, QStringLiteral("STRA_SIPKONT"))),
            text(rows.value(row, QStringLiteral("STHAR_ACIKLAMA"))), talep < 0 ? QVariant() : rows.value(row, talep)};
}

// The values go into the text through SqlQuote, as there are no bound parameters here. The arg
// call with several values fills all places in one pass, so a "%2" inside a stock code is not
// taken for a placeholder.
QString siparisSatiriKapatma(const KapatilacakSatir& s) {
    return QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = %1 AND STOK_KODU = %2 "
                          "AND STRA_SIPKONT = %3AND STHAR_ACIKLAMA = %4 AND STHAR_GCKOD = 'C'")
        .arg(db::SqlQuote(s.fisNo), db::SqlQuote(s.stokKodu), db::SqlQuote(s.sipKont), db::SqlQuote(s.cariKodu));
}

// Finds the movements by the order number in STHAR_SIPNUM and has no customer condition. It may
// change several rows or none.
QString stokHareketiKapatma(const KapatilacakSatir& s) {
    return QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = %1 AND STOK_KODU = %2 AND "
                          "STRA_SIPKONT = %3AND STHAR_GCKOD = 'C'")
        .arg(db::SqlQuote(s.fisNo), db::SqlQuote(s.stokKodu), db::SqlQuote(s.sipKont));
}

// For a query object that works outside the application connection's transaction: the batch brings
// its own, so the order line and its movements cannot end up in different states.
QString satirKapatmaBatch(const KapatilacakSatir& satir) {
    // XACT_ABORT: any failing statement undoes the batch's transaction.
    return QStringLiteral("SET XACT_ABORT ON\nBEGIN TRANSACTION\n") + siparisSatiriKapatma(satir) +
           QStringLiteral("\n") + stokHareketiKapatma(satir) + QStringLiteral("\nCOMMIT TRANSACTION");
}

// For example, order "S1", line "2" and stock code "A10" give "S1/2 A10".
QString satirAdi(const KapatilacakSatir& s) { return s.fisNo + QStringLiteral("/") + s.sipKont + QStringLiteral(" ") + s.stokKodu; }

void siparisleriKapat(Query& query, db::Connection& connection, const QList<KapatilacakSatir>& satirlar,
                      bool talepler, const QString& kapatanKullanici, bool ortakIslem) {
    QStringList kapatilan;
    for (const KapatilacakSatir& satir : satirlar) {
        try {
            if (ortakIslem) {
                // The ERP tables are the application connection's: one transaction holds the
                // line's two statements and its request.
                db::Transaction transaction(connection);
                // Sent without BEGIN and COMMIT, since the transaction opened above already covers
                // both statements.
                query.execute(siparisSatiriKapatma(satir) + QStringLiteral(";\n") + stokHareketiKapatma(satir));
                if (talepler) talepKapat(connection, satir.talepKey, kapatanKullanici);
                transaction.commit();
                // Noted only after the commit: a line whose commit fails must not be reported as
                // closed.
                kapatilan << satirAdi(satir);
            } else {
                query.execute(satirKapatmaBatch(satir));
                // Noted before the request is closed, because the batch has already committed in
                // the ERP. If talepKapat then fails, the message still names this line as closed,
                // though its request is open.
                kapatilan << satirAdi(satir);
                if (talepler) talepKapat(connection, satir.talepKey, kapatanKullanici);
            }
        } catch (const std::exception& e) {
            // The ERP's own error carries its text as a QString; the what() of any other exception
            // is read as UTF-8.
            const auto* erp = dynamic_cast<const Error*>(&e);
            QString message = QStringLiteral("Netsis Uyari Mesajı: %1").arg(erp ? erp->text() : QString::fromUtf8(e.what()));
            message += kapatilan.isEmpty()
                           ? QStringLiteral("\nHiçbir satır kapatılmadı.")
                           : QStringLiteral("\nHatadan önce kapatılan satırlar: ") + kapatilan.join(QStringLiteral(", "));
            // Throwing from inside the loop ends the run. If the second of three lines fails in
            // the ERP, the message names the first and the third is never tried.
            throw Error(message);
        }
    }
}

}  // namespace erp
