/*
 * Warns the session's customer about overdue debt and registers this check and the aging report as
 * shell operations. The amount comes from a stored procedure, is compared with the limit in the
 * settings and is then worded into one message. The registered operations find the finance page
 * first and work with its context.
 */
#include "finance/VadeKontrol.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/FinansPage.h"
#include "finance/Yaslandirma.h"
#include "platform/db/Connection.h"
#include "platform/ui/DisplayFormat.h"

namespace finance {

bool VadeKontrolTutar(db::Connection& connection, const QString& cariKodu, int gecmisGun, double altLimit,
                      double& tutar) {
    const db::DataSet row = connection.query(QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"),
                                             {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("VADE"), gecmisGun}});
    // No row counts as no debt. The amount is set even when the result is false, so the caller can
    // always read it.
    tutar = row.isEmpty() ? 0.0 : row.value(0, QStringLiteral("S1")).toDouble();
    // With a limit of 100, a debt of 100 gives false and 100.01 gives true.
    return tutar > altLimit;
}

QString vadeMesaji(double tutar, const QString& vadeMesaj) {
    // The settings' text is joined without a space, so any separator has to be part of that text.
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
           ui::DisplayFormat::formatFloat(QStringLiteral("###,##0.00"), tutar) + QStringLiteral(" TL Dir.") + vadeMesaj;
}

void VadeKontrol(core::AppContext& context) {
    const core::TProperties& settings = *context.properties;
    // Switched off, the check does not query the database at all.
    if (!settings.Vade_UyariSistemi) return;
    double tutar = 0;
    if (VadeKontrolTutar(context.data->dbSirket(), context.user->CariKodu, settings.Vade_GecmisGun,
                         settings.Vade_AltLimit, tutar))
        UyariGoster(vadeMesaji(tutar, settings.Vade_Mesaj), core::MessageKind::Attention);
}

void registerYaslandirmaOperations(core::PageRegistry& registry) {
    // Both live with the finance page, whose context they use; the router builds it first.
    registry.operations().VadeKontrol = {QStringLiteral("tabFinans"), [](QWidget& page) {
                                             // When the page holds no FinansPage, the operation
                                             // does nothing.
                                             if (FinansPage* finans = FinansPage::of(page))
                                                 VadeKontrol(finans->context());
                                         }};
    registry.operations().YaslandirmaRaporu = {QStringLiteral("tabFinans"), [](QWidget& page, const QString& cariKodu) {
                                                   if (FinansPage* finans = FinansPage::of(page))
                                                       YaslandirmaRaporu(finans->context(), cariKodu);
                                               }};
    // After the caption and the edition layout, with the other start-up warnings.
    registry.addStartupAction(QStringLiteral("baslik"), [](core::AppContext& context) {
        // Without a shell there is no warning at start-up.
        if (context.shell) context.shell->VadeKontrol();
    });
}

}  // namespace finance
