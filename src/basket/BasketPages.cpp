#include "basket/BasketPages.h"

#include "basket/CariSecim.h"
#include "core/PageRegistry.h"

namespace basket {

void registerPages(core::PageRegistry& registry) {
    registerCariSecim(registry);
    registry.addPage({QStringLiteral("tabSepet"), {}, {}, {}});
    registry.addPage({QStringLiteral("tabSiparis"),
                      {{QStringLiteral("tabUnapprovedOrders"), QStringLiteral("Onaylanmamış Siparişler")},
                       {QStringLiteral("tabApprovedOrders"), QStringLiteral("Onaylanmış Siparişler")},
                       {QStringLiteral("tabFollowUpStocks"), QStringLiteral("Takip Edilecek Stok Listesi")},
                       {QStringLiteral("tabOrderBalances"), QStringLiteral("Sipariş Bakiyeleri")}},
                      QStringLiteral("tabUnapprovedOrders"),
                      {}});
}

}  // namespace basket
