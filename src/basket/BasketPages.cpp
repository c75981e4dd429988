#include "basket/BasketPages.h"

#include "basket/CariSecim.h"
#include "basket/CustomerPanel.h"
#include "basket/SepetPage.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QLayout>
#include <QVBoxLayout>

namespace basket {

namespace {

// The quick customer panel is for representatives, where the settings offer it.
bool hizliCariPaneli(const core::AppContext& context) {
    return context.user->isPlasiyer() && context.properties->SepetRehber_HizliCari;
}

void buildSepetPage(QWidget& page, core::AppContext& context) {
    auto* sepet = new SepetPage(context, &page);
    if (!page.layout()) new QVBoxLayout(&page);
    page.layout()->addWidget(sepet);
    if (auto* slot = sepet->findChild<QWidget*>(QStringLiteral("pnlCari"))) {
        QLayout* layout = slot->layout() ? slot->layout() : new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new CustomerPanel(context, slot));
        slot->setVisible(hizliCariPaneli(context));
    }
}

SepetPage* sepetPage(QWidget& page) { return page.findChild<SepetPage*>(QStringLiteral("sepetPage")); }

}  // namespace

void registerPages(core::PageRegistry& registry) {
    registerCariSecim(registry);
    registry.addPage({QStringLiteral("tabSepet"), {}, {}, buildSepetPage});
    // A basket page built before the login learns here whether the panel is offered.
    registry.addStartupAction(QStringLiteral("kilit-mesajlari"), [](core::AppContext& context) {
        QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
        if (QWidget* slot = window ? window->findChild<QWidget*>(QStringLiteral("pnlCari")) : nullptr)
            slot->setVisible(hizliCariPaneli(context));
    });
    registry.operations().SepetSatirSayisi = {QStringLiteral("tabSepet"), [](QWidget& page) {
                                                  SepetPage* sepet = sepetPage(page);
                                                  return sepet ? sepet->SepetSatirSayisi() : 0;
                                              }};
    registry.operations().SepetAc = {QStringLiteral("tabSepet"), [](QWidget& page) {
                                         if (SepetPage* sepet = sepetPage(page)) sepet->actSepetOpenExecute();
                                     }};
    registry.operations().SiparisEkle = {
        QStringLiteral("tabSepet"), [](QWidget& page, const QString& stokKodu, const QString& gonderimYeri) {
            if (SepetPage* sepet = sepetPage(page)) sepet->SiparisEkle(stokKodu, gonderimYeri);
        }};
    registry.addPage({QStringLiteral("tabSiparis"),
                      {{QStringLiteral("tabUnapprovedOrders"), QStringLiteral("Onaylanmamış Siparişler")},
                       {QStringLiteral("tabApprovedOrders"), QStringLiteral("Onaylanmış Siparişler")},
                       {QStringLiteral("tabFollowUpStocks"), QStringLiteral("Takip Edilecek Stok Listesi")},
                       {QStringLiteral("tabOrderBalances"), QStringLiteral("Sipariş Bakiyeleri")}},
                      QStringLiteral("tabUnapprovedOrders"),
                      {}});
}

}  // namespace basket
