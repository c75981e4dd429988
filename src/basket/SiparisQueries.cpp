#include "basket/SiparisQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/ProcedureCommand.h"

namespace basket {

OdemeKarari odemeyeYonlendir(db::Connection& connection, const SiparisDegerleri& siparis, double tutar,
                             bool plasiyer) {
    return odemeKarari(connection.query(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI"),
                                        {{QStringLiteral("CARIKOD"), siparis.cariKodu},
                                         {QStringLiteral("TUTAR"), tutar},
                                         {QStringLiteral("NAKLIYE"), siparis.nakliye},
                                         {QStringLiteral("PLASIYERMI"), plasiyer}}));
}

int odemeIstekKaydet(db::Connection& connection, const SiparisDegerleri& siparis, double tutar) {
    using db::ParamType;
    db::ProcedureCommand command(QStringLiteral("ap_OdemeIstekKaydet"));
    command.addInput(QStringLiteral("@CARIKOD"), ParamType::String, siparis.cariKodu)
        .addInput(QStringLiteral("@PLASIYERMI"), ParamType::String, siparis.plasiyermi)
        .addInput(QStringLiteral("@PLASIYERKODU"), ParamType::String, siparis.plasiyerKodu)
        .addInput(QStringLiteral("@TERMINALNO"), ParamType::Integer, siparis.terminalNo)
        .addInput(QStringLiteral("@TUMU"), ParamType::Boolean, siparis.tumu)
        .addInput(QStringLiteral("@SIPARISNOT"), ParamType::String, siparis.siparisNotu)
        .addInput(QStringLiteral("@SEVKTIPI"), ParamType::String, QString())
        .addInput(QStringLiteral("@SEVKFIRMA"), ParamType::String, QString())
        .addInput(QStringLiteral("@GONDERENID"), ParamType::String, siparis.gonderenId)
        .addInput(QStringLiteral("@NAKLIYE"), ParamType::Float, siparis.nakliye ? 1.0 : 0.0)
        .addInput(QStringLiteral("@SUBEKODU"), ParamType::String, siparis.sube.subeKodu)
        // This procedure takes the warehouse as text; the order procedure as a number.
        .addInput(QStringLiteral("@DEPOKODU"), ParamType::String,
                  siparis.sube.secili ? QString::number(siparis.sube.depoKodu) : QString())
        .addInput(QStringLiteral("@TUTAR"), ParamType::Float, tutar)
        .addOutput(QStringLiteral("@ODEMENO"), ParamType::Integer, 0, 0);
    connection.callProcedure(command);
    return command.output(QStringLiteral("@ODEMENO")).toInt();
}

db::DataSet sevkTipleri(db::Connection& connection, const QString& cariKodu, bool plasiyer) {
    return connection.query(QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"),
                            {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("TIP"), plasiyer}});
}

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
