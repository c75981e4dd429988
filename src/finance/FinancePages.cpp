#include "finance/FinancePages.h"

#include "core/PageRegistry.h"
#include "finance/SanalPosPage.h"

namespace finance {

namespace {

void buildSanalPosPage(QWidget& page, core::AppContext& context) { new SanalPosPage(page, context); }

}  // namespace

void registerPages(core::PageRegistry& registry) {
    registry.addPage({QStringLiteral("tabFinans"),
                      {{QStringLiteral("tabFiles"), QStringLiteral("Dosyalar")},
                       {QStringLiteral("tabCariHareket"), QStringLiteral("Cari Hareket")},
                       {QStringLiteral("tabEvrakListesi"), QStringLiteral("Beklemedeki Evrak Listesi")},
                       {QStringLiteral("tabBABS"), QStringLiteral("BA / BS")},
                       {QStringLiteral("tabBankaHesaplari"), QStringLiteral("Banka Hesapları")},
                       {QStringLiteral("tabPuan"), QStringLiteral("Kazanılan Puanlar")}},
                      QStringLiteral("tabCariHareket"),
                      {}});
    registry.addPage({QStringLiteral("tabTeccat"), {}, {}, {}});
    registry.addPage({QStringLiteral("tabSanalPOS"),
                      {{QStringLiteral("tabPosDuyuru"), QStringLiteral("Sanal Pos Duyuru")},
                       {QStringLiteral("tabPos"), QStringLiteral("Sanal Pos İşlem")},
                       {QStringLiteral("tabPos2"), QStringLiteral("Sanal Pos 2")},
                       {QStringLiteral("tabPosMakbuz"), QStringLiteral("Pos Makbuzları")}},
                      QStringLiteral("tabPosDuyuru"),
                      buildSanalPosPage});
    registry.operations().openPaymentPage = {QStringLiteral("tabSanalPOS"), [](QWidget& page) {
                                                 if (SanalPosPage* pos = SanalPosPage::of(page)) pos->siparisOdemesiAc();
                                             }};
    registry.operations().loadPaymentAddress = {
        QStringLiteral("tabSanalPOS"), [](QWidget& page, const QUrl& address) {
            if (SanalPosPage* pos = SanalPosPage::of(page)) pos->odemeAdresiYukle(address);
        }};
    registry.addPage({QStringLiteral("TabIade"), {}, {}, {}});
}

}  // namespace finance
