#include "stock/StockPages.h"

#include "core/PageRegistry.h"

namespace stock {

void registerPages(core::PageRegistry& registry) {
    registry.addPage({QStringLiteral("tabArama"),
                      {{QStringLiteral("tabStokListesi"), QStringLiteral("Stok Listesi")},
                       {QStringLiteral("tabOemNumbers"), QStringLiteral("OEM Numaraları")}},
                      QStringLiteral("tabStokListesi"),
                      {}});
    registry.addPage({QStringLiteral("tabStok"),
                      {{QStringLiteral("tabTodaysArrivals"), QStringLiteral("Bugün Giren Ürünler")},
                       {QStringLiteral("tabBestSellers"), QStringLiteral("En Çok Satan Ürünler")},
                       {QStringLiteral("tabBrandSales"), QStringLiteral("Marka Satış Analizi")}},
                      QStringLiteral("tabTodaysArrivals"),
                      {}});
    registry.addPage({QStringLiteral("tabKatalog"), {}, {}, {}});
}

}  // namespace stock
