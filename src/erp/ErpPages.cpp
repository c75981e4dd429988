#include "erp/ErpPages.h"

#include "core/PageRegistry.h"
#include "erp/SiparisBakiyeIslemPanel.h"
#include "erp/SiparisOnayPage.h"
#include "erp/SiparisOnayTakip.h"
#include "erp/TfrmSiparisBirlestirme.h"

#include <QVBoxLayout>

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
    registry.setTabContent(QStringLiteral("tabOrderApproval"), [](QWidget& tab, core::AppContext& context) {
        QLayout* layout = tab.layout() ? tab.layout() : new QVBoxLayout(&tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SiparisOnayPage(context, &tab));
    });
    registerSiparisKapatma(registry);
    registerSiparisOnayTakip(registry);
    registerSiparisBirlestirme(registry);
}

}  // namespace erp
