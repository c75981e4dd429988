#include "app/FrameView.h"

#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

namespace app {

FrameView frameView(const core::TProgramUser& user, const core::CariYetki& rights, const core::TProperties& settings) {
    FrameView v;
    const bool plasiyer = user.isPlasiyer();
    // A customer's rights at the terminal; representatives are never restricted by them.
    const core::CariYetki all;
    const core::CariYetki& r = plasiyer ? all : rights;

    v.actionVisible[QStringLiteral("btnKatalog")] = settings.KatalogButonVisible;
    if (!settings.KatalogButonCaption.isEmpty()) v.actionText[QStringLiteral("btnKatalog")] = settings.KatalogButonCaption;
    v.actionVisible[QStringLiteral("btnIade")] = settings.IadeAktif;
    v.actionVisible[QStringLiteral("btnSanalPos")] = settings.SanalPos && r.POS_KULLANIM;
    v.actionVisible[QStringLiteral("btnSatisDestek")] = user.KullaniciTipi == 2;
    v.actionVisible[QStringLiteral("btnPlasiyer")] = plasiyer;
    v.actionVisible[QStringLiteral("btnCariBilgi")] = plasiyer;
    // A representative works for one customer at a time and changes it with this action; a
    // customer whose accounts are linked switches among them with the same action.
    const bool cariDegisir = plasiyer || (settings.CokluCari && user.hasLinkedAccounts);
    v.actionVisible[QStringLiteral("ackCariSecim")] = cariDegisir;
    v.actionEnabled[QStringLiteral("ackCariSecim")] = cariDegisir;
    v.customerNameBar = settings.MusteriIsimVisible;

    v.tabVisible[QStringLiteral("tabCariHareket")] = r.HAREKET_GORME;
    v.tabVisible[QStringLiteral("tabEvrakListesi")] = r.BEKLEMEVRAK_GORME;
    v.tabVisible[QStringLiteral("tabBestSellers")] = r.ENCOKSATAN_GORME;
    v.tabVisible[QStringLiteral("tabBrandSales")] = r.REPXPERT_GORME;
    v.tabVisible[QStringLiteral("tabPos")] = r.POS_KULLANIM;
    v.tabVisible[QStringLiteral("tabPos2")] = !settings.SanalPOsUrl2.isEmpty();
    v.controlVisible[QStringLiteral("btnYaslandirma")] = r.YASLANDIRMA_GORME;
    return v;
}

}  // namespace app
