#include "basket/BasketPages.h"

#include "core/PageRegistry.h"

namespace basket {

void registerPages(core::PageRegistry& registry) {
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
