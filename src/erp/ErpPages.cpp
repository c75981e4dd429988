#include "erp/ErpPages.h"

#include "core/PageRegistry.h"
#include "erp/SiparisOnayPage.h"
#include "erp/SiparisOnayTakip.h"

#include <QVBoxLayout>

namespace erp {

namespace {

void buildSatisDestekPage(QWidget& page, core::AppContext& context) {
    if (QWidget* approval = page.findChild<QWidget*>(QStringLiteral("tabOrderApproval"))) {
        QLayout* layout = approval->layout() ? approval->layout() : new QVBoxLayout(approval);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SiparisOnayPage(context, approval));
    }
}

}  // namespace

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
                      buildSatisDestekPage});
    registerSiparisOnayTakip(registry);
}

}  // namespace erp
