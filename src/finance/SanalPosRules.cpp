/*
 * Fills a direct payment request from the session user, builds the address of the other payment
 * page, and masks card numbers. The address carries a zero amount and order number next to the
 * user and customer codes. Each function works from its arguments alone and keeps no state between
 * calls.
 */
#include "finance/SanalPosRules.h"

#include "core/session/TProgramUser.h"
#include "platform/web/WebAddress.h"

namespace finance {

core::OdemeIstegi direktOdemeIstegi(const core::TProgramUser& user) {
    core::OdemeIstegi istek;
    istek.cariKodu = user.CariKodu;
    istek.plasiyermi = user.Plasiyermi;
    istek.terminalNo = user.TerninalNo;
    istek.siparisNotu = QStringLiteral("DIREK POS");
    istek.gonderenId = user.kayitId();
    return istek;
}

QString digerOdemeKullanici(const core::TProgramUser& user) { return user.kayitId(); }

QUrl digerOdemeAdresi(const QString& sanalPosUrl2, const QString& kullaniciId, const QString& cariKod) {
    return web::webAddress(sanalPosUrl2, QStringLiteral("sanalpos3"),
                           {{QStringLiteral("Tutar"), QStringLiteral("0")},
                            {QStringLiteral("SabitTutar"), QStringLiteral("false")},
                            {QStringLiteral("KullId"), kullaniciId},
                            {QStringLiteral("CariKod"), cariKod},
                            {QStringLiteral("SiparisNo"), QStringLiteral("0")}});
}

QString kartNoMaskele(const QString& kartNo) {
    qsizetype digits = 0;
    for (const QChar c : kartNo)
        if (c.isDigit()) ++digits;
    QString out = kartNo;
    qsizetype seen = 0;
    for (QChar& c : out) {
        if (!c.isDigit()) continue;
        ++seen;
        // With 16 digits, those counted 7 to 12 are masked. With ten or fewer the upper bound is
        // at most 6, so no digit is.
        if (seen > 6 && seen <= digits - 4) c = QLatin1Char('*');
    }
    return out;
}

}  // namespace finance
