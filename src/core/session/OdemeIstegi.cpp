#include "core/session/OdemeIstegi.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureCommand.h"
#include "platform/web/WebAddress.h"

namespace core {

int odemeIstekKaydet(db::Connection& connection, const OdemeIstegi& istek) {
    using db::ParamType;
    db::ProcedureCommand command(QStringLiteral("ap_OdemeIstekKaydet"));
    // Each field is bound to its parameter by name; several neighbours share a type, so a mix-up
    // such as @SUBEKODU with @DEPOKODU would still compile.
    command.addInput(QStringLiteral("@CARIKOD"), ParamType::String, istek.cariKodu)
        .addInput(QStringLiteral("@PLASIYERMI"), ParamType::String, istek.plasiyermi)
        .addInput(QStringLiteral("@PLASIYERKODU"), ParamType::String, istek.plasiyerKodu)
        .addInput(QStringLiteral("@TERMINALNO"), ParamType::Integer, istek.terminalNo)
        .addInput(QStringLiteral("@TUMU"), ParamType::Boolean, istek.tumu)
        .addInput(QStringLiteral("@SIPARISNOT"), ParamType::String, istek.siparisNotu)
        .addInput(QStringLiteral("@SEVKTIPI"), ParamType::String, istek.sevkTipi)
        .addInput(QStringLiteral("@SEVKFIRMA"), ParamType::String, istek.sevkFirma)
        .addInput(QStringLiteral("@GONDERENID"), ParamType::String, istek.gonderenId)
        .addInput(QStringLiteral("@NAKLIYE"), ParamType::Float, istek.nakliye)
        .addInput(QStringLiteral("@SUBEKODU"), ParamType::String, istek.subeKodu)
        .addInput(QStringLiteral("@DEPOKODU"), ParamType::String, istek.depoKodu)
        .addInput(QStringLiteral("@TUTAR"), ParamType::Float, istek.tutar)
        .addOutput(QStringLiteral("@ODEMENO"), ParamType::Integer, 0, 0);
    connection.callProcedure(command);
    // The number comes back in the output parameter, which has a value only after callProcedure;
    // the initial 0 stands for no request.
    return command.output(QStringLiteral("@ODEMENO")).toInt();
}

// Request 42 is passed on as SiparisOnNo=42. The number is not checked here, so callers must leave
// out a request that came back as 0.
QUrl odemeAdresi(const QString& sanalPosUrl, int odemeNo) {
    return web::webAddress(sanalPosUrl, QStringLiteral("Home/IndexNewLite"),
                           {{QStringLiteral("SiparisOnNo"), QString::number(odemeNo)}});
}

QString sanalPosAdresSorunu(const QString& sanalPosUrl) {
    if (sanalPosUrl.trimmed().isEmpty()) return QStringLiteral("Sanal Pos adresi tanımlanmamış");
    if (!odemeAdresi(sanalPosUrl, 1).isValid()) return QStringLiteral("Sanal Pos adresi geçerli bir web adresi değil");
    return {};
}

}  // namespace core
