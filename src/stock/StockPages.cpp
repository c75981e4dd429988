#include "stock/StockPages.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TabLayout.h"
#include "stock/KatalogPage.h"
#include "stock/OemPage.h"
#include "stock/SearchPage.h"
#include "stock/StockLists.h"
#include "stock/TfrmResim.h"
#include "stock/TfrmStokMuadil.h"
#include "stock/TfrmTamamlayici.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace stock {

namespace {

// The search page of this main window (built with the frame, before the login).
SearchPage* searchPage(core::AppContext& context) {
    QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
    return window ? window->findChild<SearchPage*>(QStringLiteral("searchPage")) : nullptr;
}

SearchPage* searchPage(QWidget& page) { return page.findChild<SearchPage*>(QStringLiteral("searchPage")); }

void buildSearchPage(QWidget& page, core::AppContext& context) {
    auto* search = new SearchPage(context, page.findChild<QWidget*>(QStringLiteral("tabStokListesi")), &page);
    if (auto* box = qobject_cast<QBoxLayout*>(page.layout()))
        box->insertWidget(0, search);
    else if (page.layout())
        page.layout()->addWidget(search);
    if (auto* oem = page.findChild<QWidget*>(QStringLiteral("tabOemNumbers"))) {
        if (!oem->layout()) new QVBoxLayout(oem);
        oem->layout()->addWidget(new OemPage(context, *search, oem));
    }
    ui::giveAccessibleNames(&page);
}

void fillPage(QWidget& page, QWidget* content) {
    if (!page.layout()) new QVBoxLayout(&page);
    page.layout()->addWidget(content);
    ui::giveAccessibleNames(&page);
}

}  // namespace

void registerPages(core::PageRegistry& registry) {
    registry.addPage({QStringLiteral("tabArama"),
                      {{QStringLiteral("tabStokListesi"), QStringLiteral("Stok Listesi")},
                       {QStringLiteral("tabOemNumbers"), QStringLiteral("OEM Numaraları")}},
                      QStringLiteral("tabStokListesi"),
                      buildSearchPage});
    // What the other pages ask of the search: a result column as the user sees it, a search
    // again for a new customer, and clearing it.
    core::PageOperations& operations = registry.operations();
    operations.searchColumn = {QStringLiteral("tabArama"), [](QWidget& page, const QString& id) {
                                   core::SearchColumn out;
                                   SearchPage* search = searchPage(page);
                                   const ui::GridColumn* c = search ? search->grid()->column(id) : nullptr;
                                   if (c) out = {c->visible, c->caption};
                                   return out;
                               }};
    operations.aramaCariDegisti = {QStringLiteral("tabArama"), [](QWidget& page) {
                                       if (SearchPage* search = searchPage(page)) search->cariDegisti();
                                   }};
    operations.aramaTemizle = {QStringLiteral("tabArama"), [](QWidget& page) {
                                   if (SearchPage* search = searchPage(page)) search->actTemizleExecute();
                               }};
    operations.searchFor = {QStringLiteral("tabArama"), [](QWidget& page, const QString& text, const QString& brand) {
                                if (SearchPage* search = searchPage(page)) search->searchFor(text, brand);
                            }};
    operations.clearQuickSearch = {QStringLiteral("tabArama"), [](QWidget& page) {
                                       if (SearchPage* search = searchPage(page)) search->clearQuickSearch();
                                   }};
    registry.addPage({QStringLiteral("tabStok"),
                      {{QStringLiteral("tabTodaysArrivals"), QStringLiteral("Bugün Giren Ürünler")},
                       {QStringLiteral("tabBestSellers"), QStringLiteral("En Çok Satan Ürünler")},
                       {QStringLiteral("tabBrandSales"), QStringLiteral("Marka Satış Analizi")}},
                      QStringLiteral("tabTodaysArrivals"),
                      buildStockPage});
    registerStockLists(registry);
    // The equivalents and complements editors on the sales-support "İşlemler" page, above
    // the order closing.
    registry.setTabContent(QStringLiteral("tabOperations"), [](QWidget& tab, core::AppContext& context) {
        auto* muadil = new QPushButton(QStringLiteral("Muadil Ürün Tanımlama"), &tab);
        muadil->setObjectName(QStringLiteral("btnMuadilTanimlama"));
        core::AppContext* c = &context;
        QObject::connect(muadil, &QPushButton::clicked, muadil, [c, muadil] {
            core::guarded(muadil, [c] {
                TfrmStokMuadil frm(*c, c->shell ? c->shell->mainWindow() : nullptr);
                core::showModal(frm);
            });
        });
        auto* tamamlayici = new QPushButton(QStringLiteral("Tamamlayıcı Ürün Tanımlama"), &tab);
        tamamlayici->setObjectName(QStringLiteral("btnTamamlayiciTanimlama"));
        QObject::connect(tamamlayici, &QPushButton::clicked, tamamlayici, [c, tamamlayici] {
            core::guarded(tamamlayici, [c] {
                TfrmTamamlayici frm(*c, c->shell ? c->shell->mainWindow() : nullptr);
                core::showModal(frm);
            });
        });
        auto* row = new QHBoxLayout;
        row->addWidget(muadil);
        row->addWidget(tamamlayici);
        row->addStretch(1);
        ui::tabLayout(tab)->addLayout(row);
    });
    registry.addPage({QStringLiteral("tabKatalog"), {}, {}, [](QWidget& page, core::AppContext& context) {
                          fillPage(page, new KatalogPage(context, &page));
                      }});
    // A lone stock's pictures (the basket and its entry dialog): no grid to walk.
    operations.ResimGoster = {QStringLiteral("tabArama"), [](QWidget& page, const QString& kod, const QString& adi) {
                                  core::AppContext* context = nullptr;
                                  if (SearchPage* search = searchPage(page)) context = &search->context();
                                  if (!context) return;
                                  TfrmResim dialog(context->data->dbSirket(), kod, adi, nullptr,
                                                   context->shell ? context->shell->mainWindow() : &page);
                                  core::showModal(dialog);
                              }};

    // Grid and criteria defaults: captions, legend and grid colours first, then the supplier,
    // make and main-group lists, then the currency rates.
    registry.addStartupAction(QStringLiteral("sekmeler"), [](core::AppContext& context) {
        if (SearchPage* search = searchPage(context)) {
            search->addWindowActions(context.shell->mainWindow());
            search->applyCaptions();
            search->loadCriteriaLists();
            search->loadCurrencyRates();
        }
    });
    // The column flags, before the edition layout.
    registry.addStartupAction(QStringLiteral("baslik"), [](core::AppContext& context) {
        if (SearchPage* search = searchPage(context)) search->GetGridValues();
    });
}

}  // namespace stock
