/*
 * Registers the page "tabPlasiyer" with its sub-tabs and supplies the function that fills some of
 * them. registerPages hands the registry the tab names, their captions and buildPlasiyerPage;
 * given the page widget, that function looks tabs up by object name and puts a report widget into
 * each one it finds. The names are the only link between the two, so a tab renamed in one place
 * must be renamed in the other.
 */
#include "reports/ReportPages.h"

#include "core/PageRegistry.h"
#include "reports/BolgeYaslandirmaPage.h"
#include "reports/OnlineMusteriPage.h"
#include "reports/SanalPosRaporuPage.h"
#include "reports/TahsilatListesiPage.h"

#include <QVBoxLayout>

namespace reports {

namespace {

// findChild searches the whole widget tree below the page, and a tab that is not found is skipped,
// so the function also works on a page with fewer tabs. Each call creates new report widgets, so
// it should run once per page.
void buildPlasiyerPage(QWidget& page, core::AppContext& context) {
    if (QWidget* online = page.findChild<QWidget*>(QStringLiteral("tabOnline"))) {
        // A widget can have only one layout, so an existing one is reused and a new one is made
        // only when there is none. The report has the tab as its parent and is deleted with it.
        QLayout* layout = online->layout() ? online->layout() : new QVBoxLayout(online);
        layout->addWidget(new OnlineMusteriPage(context, online));
    }
    if (QWidget* collections = page.findChild<QWidget*>(QStringLiteral("tabCollections"))) {
        QLayout* layout = collections->layout() ? collections->layout() : new QVBoxLayout(collections);
        layout->addWidget(new TahsilatListesiPage(context, collections));
    }
    // The object name of the tab, not its caption "Sanal POS Raporu", decides where the report
    // goes, so captions can change freely.
    if (QWidget* pos = page.findChild<QWidget*>(QStringLiteral("tabPlsSanalPOS"))) {
        QLayout* layout = pos->layout() ? pos->layout() : new QVBoxLayout(pos);
        layout->addWidget(new SanalPosRaporuPage(context, pos));
    }
    if (QWidget* aging = page.findChild<QWidget*>(QStringLiteral("tabBolgeYaslandirma"))) {
        QLayout* layout = aging->layout() ? aging->layout() : new QVBoxLayout(aging);
        layout->addWidget(new BolgeYaslandirmaPage(context, aging));
    }
}

}  // namespace

// Creates no report widget itself: buildPlasiyerPage is passed as a function, to be called with a
// page and the context. A tab added to this list stays without content from here until
// buildPlasiyerPage gets a branch for its name.
void registerPages(core::PageRegistry& registry) {
    registry.addPage({QStringLiteral("tabPlasiyer"),
                      {{QStringLiteral("tabRepOrderAnalysis"), QStringLiteral("Plasiyer Sipariş Analiz")},
                       {QStringLiteral("tabRepNotices"), QStringLiteral("Plasiyer Bildirim Ekranı")},
                       {QStringLiteral("tabCollections"), QStringLiteral("Tahsilat Listesi")},
                       {QStringLiteral("tabIdleStock"), QStringLiteral("Hareketsiz Stok")},
                       {QStringLiteral("tabPriceChanges"), QStringLiteral("Fiyatı Değişen Ürünler")},
                       {QStringLiteral("tabCustomerOrderBalances"), QStringLiteral("Müşteri Sipariş Bakiyeleri")},
                       {QStringLiteral("tabFollowUpCheck"), QStringLiteral("Takip Listesi Kontrol")},
                       {QStringLiteral("tabPlsSanalPOS"), QStringLiteral("Sanal POS Raporu")},
                       {QStringLiteral("tabRepBonus"), QStringLiteral("Plasiyer Prim Hesabı")},
                       {QStringLiteral("tabBolgeYaslandirma"), QStringLiteral("Bölge Yaşlandırma Listesi")},
                       {QStringLiteral("tabRepBrandSales"), QStringLiteral("Marka Satış Analizi")},
                       {QStringLiteral("tabCollectionReturnAnalysis"), QStringLiteral("Tahsilat ve İade Analizi")},
                       {QStringLiteral("tabSearchLog"), QStringLiteral("Arama Sorgulama")},
                       {QStringLiteral("tabOnline"), QStringLiteral("Online Müşteri")},
                       {QStringLiteral("tabPendingDispatches"), QStringLiteral("Bekleyen İrsaliyeler")}},
                      QStringLiteral("tabRepOrderAnalysis"),
                      buildPlasiyerPage});
}

}  // namespace reports
