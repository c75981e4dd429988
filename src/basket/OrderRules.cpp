/*
 * Holds the decisions made before an order is sent, as functions that only read their arguments
 * and show nothing themselves. A refusal comes back as text, empty when there is no objection; a
 * question comes back as an optional, empty when nothing needs asking. Showing the text and acting
 * on the answer is left to the caller.
 */
#include "basket/OrderRules.h"

#include "core/session/OdemeIstegi.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/DataSet.h"



namespace basket {

// The right to send orders is tested first and holds for representatives too. A total equal to the
// limit passes: with a limit of 500, 499.99 is refused and 500 is not.
QString yetkiReddi(const core::TProperties& properties, const core::TProgramUser& user, double genelToplam) {
    if (!user.SiparisGecebilme)
        return QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
    // Representatives are never held by the minimum amount.
    if (!user.isPlasiyer() && properties.SiparisLimitAktif && genelToplam < properties.SiparisLimitTutar)
        return properties.SiparisLimitMesaj;
    return {};
}

std::optional<QString> nakliyeSorusu(const core::TProperties& properties, const core::TProgramUser& user,
                                     double genelToplam) {
    if (user.KargoLimitAktif && genelToplam < properties.KargoLimitTutar) return properties.KargoLimitMesaj;
    return std::nullopt;
}

QString subeReddi(const core::TProperties& properties, const core::SubeSecenek* sube) {
    if (properties.IsCokluSube && !sube)
        return QStringLiteral("Sevkiyat yeri seçilmemiş. Lütfen siparişin çıkacağı şubeyi seçiniz...");
    return {};
}

// Silent without a branch, because subeReddi already refuses that case when several branches are
// in use.
std::optional<QString> subeSorusu(const core::TProperties& properties, const core::SubeSecenek* sube) {
    if (!properties.IsCokluSube || !sube) return std::nullopt;
    return QStringLiteral("Sipariş ") + sube->caption + QStringLiteral(" geçilecek eminmisiniz?");
}

// Each lock needs both its setting and the matching status letter; with the setting off, the
// status alone refuses nothing.
QString kilitReddi(const core::TProperties& properties, const core::TProgramUser& user) {
    if (properties.FaturaKilit && user.Durumu == QLatin1String("B")) return properties.FaturaMesaj;
    if (properties.TumKilit && user.Durumu == QLatin1String("C")) return properties.TumMesaj;
    return {};
}

QString isaretReddi(double genelToplam) {
    if (genelToplam == 0) return QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
    return {};
}

// An answer without rows or columns gives the default decision; a missing second column counts as
// 0.
OdemeKarari odemeKarari(const db::DataSet& answer) {
    if (answer.rowCount() == 0 || answer.columnCount() == 0) return {};
    return {answer.boolean(0, 0), answer.columnCount() > 1 ? answer.real(0, 1) : 0.0};
}

// The last value, true, tells a chosen branch from the default result.
SubeDegerleri subeDegerleri(const core::SubeSecenek* sube) {
    if (!sube) return {};
    return {sube->value.left(1), sube->depoKodu, true};
}

QUrl odemeAdresi(const QString& sanalPosUrl, int odemeNo) {
    return core::odemeAdresi(sanalPosUrl, odemeNo);
}

}  // namespace basket
