/*
 * Runs the stored procedures behind sending an order: the payment decision, the payment request,
 * the shipping methods and the order itself. A caller fills one SiparisDegerleri and hands it to
 * the payment and order functions, so they work from the same values, while the amount and the
 * shipping choice travel as separate arguments. Nothing is kept between calls and no transaction
 * is opened here, so a caller that needs several of these to succeed together must provide one.
 */
#include "basket/SiparisQueries.h"

#include "core/session/OdemeIstegi.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace basket {

// PLASIYERMI is bound from the `plasiyer` flag here, not from the text in siparis.plasiyermi that
// the order procedure receives. odemeKarari turns the returned rows into the decision.
OdemeKarari odemeyeYonlendir(db::Connection& connection, const SiparisDegerleri& siparis, double tutar,
                             bool plasiyer) {
    return odemeKarari(connection.query(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI"),
                                        {{QStringLiteral("CARIKOD"), siparis.cariKodu},
                                         {QStringLiteral("TUTAR"), tutar},
                                         {QStringLiteral("NAKLIYE"), siparis.nakliye},
                                         {QStringLiteral("PLASIYERMI"), plasiyer}}));
}

int odemeIstekKaydet(db::Connection& connection, const SiparisDegerleri& siparis, double tutar) {
    core::OdemeIstegi istek;
    istek.cariKodu = siparis.cariKodu;
    istek.plasiyermi = siparis.plasiyermi;
    istek.plasiyerKodu = siparis.plasiyerKodu;
    istek.terminalNo = siparis.terminalNo;
    istek.tumu = siparis.tumu;
    istek.siparisNotu = siparis.siparisNotu;
    istek.gonderenId = siparis.gonderenId;
    // The request holds this flag as a number, so true becomes 1.0; the other two procedures bind
    // the bool itself.
    istek.nakliye = siparis.nakliye ? 1.0 : 0.0;
    istek.subeKodu = siparis.sube.subeKodu;
    // This procedure takes the warehouse as text; the order procedure as a number.
    istek.depoKodu = siparis.sube.secili ? QString::number(siparis.sube.depoKodu) : QString();
    istek.tutar = tutar;
    return core::odemeIstekKaydet(connection, istek);
}

db::DataSet sevkTipleri(db::Connection& connection, const QString& cariKodu, bool plasiyer) {
    return connection.query(QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"),
                            {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("TIP"), plasiyer}});
}

// No basket lines are passed: the procedure works from the marks already in the basket, so these
// must be stored before the call. The warehouse number goes out as it stands, without the `secili`
// test made in odemeIstekKaydet.
void siparisKaydet(db::Connection& connection, const SiparisDegerleri& siparis, const QString& sevkTipi,
                   const QString& sevkFirma) {
    connection.execute(
        QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
                       ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU"),
        {{QStringLiteral("CARIKOD"), siparis.cariKodu},
         {QStringLiteral("PLASIYERMI"), siparis.plasiyermi},
         {QStringLiteral("PLASIYERKODU"), siparis.plasiyerKodu},
         {QStringLiteral("TERMINALNO"), siparis.terminalNo},
         {QStringLiteral("TUMU"), siparis.tumu},
         {QStringLiteral("SIPARISNOT"), siparis.siparisNotu},
         {QStringLiteral("SEVKTIPI"), sevkTipi},
         {QStringLiteral("SEVKFIRMA"), sevkFirma},
         {QStringLiteral("GONDERENID"), siparis.gonderenId},
         {QStringLiteral("NAKLIYE"), siparis.nakliye},
         {QStringLiteral("SUBEKODU"), siparis.sube.subeKodu},
         {QStringLiteral("DEPOKODU"), siparis.sube.depoKodu}});
}

}  // namespace basket
