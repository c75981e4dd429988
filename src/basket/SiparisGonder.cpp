#include "basket/SiparisGonder.h"

#include "basket/OrderRules.h"
#include "basket/SiparisQueries.h"
#include "basket/TfrmSiparisBilgi.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/HataRaporu.h"
#include "core/errors/HataYakalayici.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/OdemeIstegi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/WebLinks.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalRunner.h"

#include <exception>

namespace basket {

namespace {

// Shows the refusal, if any; true when the submission has to stop.
bool refused(const QString& text) {
    // The rule functions answer with an empty text when they have no objection.
    if (text.isEmpty()) return false;
    UyariGoster(text, core::MessageKind::Attention);
    return true;
}

// Collects the order values once, so that the payment check, the payment request and the saved
// order all work from the same note, scope and branch.
SiparisDegerleri siparisDegerleri(const core::TProgramUser& user, const SiparisSepeti& sepet, bool nakliye) {
    SiparisDegerleri s;
    s.cariKodu = user.CariKodu;
    s.plasiyermi = user.Plasiyermi;
    s.plasiyerKodu = user.PlasiyerKodu;
    s.terminalNo = user.TerninalNo;
    s.tumu = sepet.tumSepet();
    s.siparisNotu = sepet.siparisNotu();
    s.gonderenId = user.kayitId();
    s.nakliye = nakliye;
    s.sube = subeDegerleri(sepet.sevkiyatYeri());
    return s;
}

// Payment first: the payment page is brought up and the request registered; the order
// itself comes from the payment flow on the server. Failures go to the error handler.
void odemeyeGonder(core::AppContext& context, const SiparisDegerleri& siparis, double tutar) {
    if (const QString sorun = core::sanalPosAdresSorunu(context.properties->SanalPosUrl); !sorun.isEmpty()) {
        UyariGoster(QStringLiteral("Siparişten önce ödeme gerekiyor, fakat ödeme sayfası açılamıyor: ") + sorun +
                        QStringLiteral(". Sipariş gönderilmedi; lütfen firmanızla görüşünüz."),
                    core::MessageKind::Attention);
        return;
    }
    context.shell->openPaymentPage();
    const int odemeNo = odemeIstekKaydet(context.data->dbSirket(), siparis, tutar);
    if (odemeNo == 0) return;
    UyariGoster(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."), core::MessageKind::Success);
    const QUrl adres = odemeAdresi(context.properties->SanalPosUrl, odemeNo);
    if (!adres.isValid()) return;
    if (context.properties->PosExternal)
        core::openInBrowser(adres, QStringLiteral("Ödeme sayfası"));
    else
        context.shell->loadPaymentAddress(adres);
}

// The notice of an order the server did not take, with its reason where the user can act
// on it; the log keeps the reason in any case.
QString siparisHatasi(const std::exception& error) {
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    const QString neden = dbError ? dbError->message() : QString::fromUtf8(error.what());
    core::HataYakalayici::logYaz(QStringLiteral("tabSepet"), core::hataSinifAdi(error), neden);
    const QString baslik = QStringLiteral("Sipariş Kaydedilemedi");
    if (!dbError) return baslik;
    if (dbError->isBusy())
        return baslik + QStringLiteral("\nVeritabanı şu anda başka bir işlem tarafından kullanılıyor, birazdan tekrar "
                                       "deneyiniz.");
    // A dropped connection may have lost the answer, not the order; its text names the
    // server, which the user need not read.
    if (core::TDataListeModul::HataKontrol(error))
        return baslik + QStringLiteral("\nSunucu ile bağlantı koptu. Sipariş sunucuya ulaşmış olabilir; tekrar "
                                       "göndermeden önce siparişlerinizi kontrol ediniz.");
    return baslik + QStringLiteral("\nHata : ") + neden;
}

}  // namespace

void actHemenSiparisExecute(core::AppContext& context, SiparisSepeti& sepet) {
    const core::TProperties& p = *context.properties;
    const core::TProgramUser& user = *context.user;

    sepet.onayKaydet();
    // The customer may have been locked or changed since the basket was read; reading the
    // customer again also reopens the basket, which recomputes the total.
    context.shell->MusteriYukle(user.CariKodu);
    sepet.sepetiAc();
    bool nakliye = false;

    if (refused(yetkiReddi(p, user, sepet.genelToplam()))) return;
    if (const auto soru = nakliyeSorusu(p, user, sepet.genelToplam())) {
        nakliye = true;
        if (!OnaySor(*soru)) return;
    }
    if (refused(subeReddi(p, sepet.sevkiyatYeri()))) return;
    if (const auto soru = subeSorusu(p, sepet.sevkiyatYeri()); soru && !OnaySor(*soru)) return;
    sepet.onayKaydet();
    context.shell->VadeKontrol();
    if (refused(kilitReddi(p, user))) return;
    if (refused(isaretReddi(sepet.genelToplam()))) return;

    const SiparisDegerleri siparis = siparisDegerleri(user, sepet, nakliye);
    QObject* sender = context.shell->mainWindow();
    try {
        const OdemeKarari odeme =
            odemeyeYonlendir(context.data->dbSirket(), siparis, sepet.genelToplam(), user.isPlasiyer());
        if (odeme.gerekli) {
            odemeyeGonder(context, siparis, odeme.tutar);
            return;
        }
    } catch (const std::exception& e) {
        core::handleError(sender, e);
        return;
    }

    if (!sepet.sepetAcikVeDolu()) return;
    TfrmSiparisBilgi bilgi(context, context.shell->mainWindow());
    bilgi.FormShow();
    if (core::showModal(bilgi) != QDialog::Accepted) return;

    try {
        siparisKaydet(context.data->dbSirket(), siparis, bilgi.bakiyeTakibi(), bilgi.sevkSekli());
    } catch (const std::exception& e) {
        UyariGoster(siparisHatasi(e), core::MessageKind::Attention);
        return;
    }
    UyariGoster(QStringLiteral("Sipariş Başarıyla Kaydedildi"), core::MessageKind::Success);
    sepet.siparisNotunuTemizle();
    sepet.sepetiAc();
}

}  // namespace basket
