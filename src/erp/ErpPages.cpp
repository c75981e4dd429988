#include "erp/ErpPages.h"

#include "core/PageRegistry.h"
#include "erp/SiparisBakiyeIslemPanel.h"

namespace erp {

void registerPages(core::PageRegistry& registry) {
    registry.addPage({QStringLiteral("tabSatisDestek"),
                      {{QStringLiteral("tabOrderApproval"), QStringLiteral("Sipariş Onay")},
                       {QStringLiteral("tabSiparisBakiyeIslem"), QStringLiteral("Sipariş Bakiye İşlemleri")},
                       {QStringLiteral("tabReadyToShip"), QStringLiteral("Sevke Hazır")},
                       {QStringLiteral("tabNotShipped"), QStringLiteral("Sevk Edilemeyen")},
                       {QStringLiteral("tabAllRepBonus"), QStringLiteral("Tüm Plasiyer Prim Hesabı")},
                       {QStringLiteral("tabCriticalStock"), QStringLiteral("Kritik Stok Raporu")},
                       {QStringLiteral("tabSupportBrandSales"), QStringLiteral("Marka Satiş Analizi")},
                       {QStringLiteral("tabBABSFull"), QStringLiteral("BA - BS")},
                       {QStringLiteral("tabOperations"), QStringLiteral("İşlemler")}},
                      QStringLiteral("tabOrderApproval"),
                      {}});
    registerSiparisKapatma(registry);
}

}  // namespace erp
