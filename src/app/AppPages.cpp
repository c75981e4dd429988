#include "app/AppPages.h"

#include "basket/BasketPages.h"
#include "erp/ErpPages.h"
#include "finance/FinancePages.h"
#include "notices/NoticesPages.h"
#include "reports/ReportPages.h"
#include "stock/StockPages.h"

namespace app {

void registerAllPages(core::PageRegistry& registry) {
    stock::registerPages(registry);
    basket::registerPages(registry);
    finance::registerPages(registry);
    notices::registerPages(registry);
    reports::registerPages(registry);
    erp::registerPages(registry);
}

}  // namespace app
