#include "basket/BasketPages.h"

#include "basket/CariSecim.h"
#include "basket/SepetPage.h"
#include "core/PageRegistry.h"

#include <QLayout>
#include <QVBoxLayout>

namespace basket {

namespace {

void buildSepetPage(QWidget& page, core::AppContext& context) {
    auto* sepet = new SepetPage(context, &page);
    if (!page.layout()) new QVBoxLayout(&page);
    page.layout()->addWidget(sepet);
}

SepetPage* sepetPage(QWidget& page) { return page.findChild<SepetPage*>(QStringLiteral("sepetPage")); }

}  // namespace

void registerPages(core::PageRegistry& registry) {
    registerCariSecim(registry);
    registry.addPage({QStringLiteral("tabSepet"), {}, {}, buildSepetPage});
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
