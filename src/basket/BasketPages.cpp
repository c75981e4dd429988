/*
 * Registers the basket and order pages, with the operations, button handlers and start-up actions
 * that belong to them. An operation pairs a page name with a function that receives the page
 * widget, finds the basket or order object in it and calls that object. Button handlers and
 * start-up actions get only the context, so they go through its shell, which leads back to these
 * operations. Objects are looked up at each call rather than stored, and a missing one turns the
 * call into a no-op or a zero.
 */
#include "basket/BasketPages.h"

#include "basket/CariSecim.h"
#include "basket/CustomerPanel.h"
#include "basket/SepetPage.h"
#include "basket/SiparisPage.h"
#include "basket/TakipListesiKontrol.h"
#include "basket/TfrmMusteriSiparis.h"
#include "basket/TfrmMusteriSiparisCari.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/ModalRunner.h"

#include <QLayout>
#include <QVBoxLayout>

namespace basket {

namespace {

// The quick customer panel is for representatives, where the settings offer it.
bool hizliCariPaneli(const core::AppContext& context) {
    // Reads the session user, so the answer can change with the login.
    return context.user->isPlasiyer() && context.properties->SepetRehber_HizliCari;
}

// The page may come with or without a layout, so one is added only when needed; a widget can hold
// just one.
void buildSepetPage(QWidget& page, core::AppContext& context) {
    auto* sepet = new SepetPage(context, &page);
    if (!page.layout()) new QVBoxLayout(&page);
    page.layout()->addWidget(sepet);
    if (auto* slot = sepet->findChild<QWidget*>(QStringLiteral("pnlCari"))) {
        QLayout* layout = slot->layout() ? slot->layout() : new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        // The panel is built even when it is not offered. Only the visibility of its slot changes,
        // so the start-up action in registerPages can show it later without building anything.
        layout->addWidget(new CustomerPanel(context, slot));
        slot->setVisible(hizliCariPaneli(context));
    }
}

// Finds the basket by object name and gives nullptr when there is none, which is why the callers
// test the result.
SepetPage* sepetPage(QWidget& page) { return page.findChild<SepetPage*>(QStringLiteral("sepetPage")); }

// The new object is not kept here; the operations find it again through SiparisPage::of.
void buildSiparisPage(QWidget& page, core::AppContext& context) { new SiparisPage(page, context); }

// The order-tracking operations of the "Sipariş" page, which the router builds first.
template <typename Work>
auto siparisOperation(Work work) {
    // Wraps a piece of work so that it receives the order page instead of the bare widget. The
    // arguments after the page are passed on unchanged, and without an order page the work is
    // silently skipped.
    return [work](QWidget& page, auto&&... args) {
        if (SiparisPage* siparis = SiparisPage::of(page)) work(*siparis, args...);
    };
}

void registerSiparisTakip(core::PageRegistry& registry) {
    const QString page = QStringLiteral("tabSiparis");
    registry.addPage({page,
                      {{QStringLiteral("tabUnapprovedOrders"), QStringLiteral("Onaylanmamış Siparişler")},
                       {QStringLiteral("tabApprovedOrders"), QStringLiteral("Onaylanmış Siparişler")},
                       {QStringLiteral("tabFollowUpStocks"), QStringLiteral("Takip Edilecek Stok Listesi")},
                       {QStringLiteral("tabOrderBalances"), QStringLiteral("Sipariş Bakiyeleri")}},
                      QStringLiteral("tabUnapprovedOrders"),
                      buildSiparisPage});
    core::PageOperations& ops = registry.operations();
    ops.TakipListesineEkle = {page, siparisOperation([](SiparisPage& p, const QString& kod, const QString& adi) {
                                  p.TakipListesineEkle(kod, adi);
                              })};
    ops.TakipListesiDenetle = {page, siparisOperation([](SiparisPage& p) { p.TakipListesiDenetle(); })};
    // The balance windows need nothing of the page but its context.
    ops.StokSiparisBakiyeleri = {page, [](QWidget& w, const QString& stokKodu) {
                                     if (SiparisPage* p = SiparisPage::of(w)) {
                                         // The dialog lives on the stack, which works because
                                         // showModal returns only once it is closed. Its parent is
                                         // the whole window, not the page.
                                         TfrmMusteriSiparis dialog(p->context(), stokKodu, w.window());
                                         core::showModal(dialog);
                                     }
                                 }};
    ops.CariSiparisBakiyeleri = {page, [](QWidget& w) {
                                     if (SiparisPage* p = SiparisPage::of(w)) {
                                         TfrmMusteriSiparisCari dialog(p->context(), w.window());
                                         core::showModal(dialog);
                                     }
                                 }};
    // The handler has no page to work on, so it asks the shell, which reaches the
    // TakipListesiDenetle operation set above.
    registry.setActionHandler(QStringLiteral("btnTakipKontrol"), [](core::AppContext& context) {
        if (context.shell) context.shell->TakipListesiDenetle();
    });
    // The hourly arrival check runs from the login on.
    ops.takipZamanlayiciBaslat = {page, siparisOperation([](SiparisPage& p) { p.takipZamanlayiciBaslat(); })};
    ops.siparisBakiyeBaslangic = {page, siparisOperation([](SiparisPage& p) { p.baslangicBakiyeleri(); })};
    registry.addStartupAction(QStringLiteral("takip-zamanlayici"), [](core::AppContext& context) {
        if (context.shell) context.shell->takipZamanlayiciBaslat();
    });
    // The setting is read when the start-up action runs, not at registration, so the opening
    // balances follow the settings in force at that time.
    registry.addStartupAction(QStringLiteral("siparis-bakiye"), [](core::AppContext& context) {
        if (context.properties->SiparisBakiyeGorunsun && context.shell) context.shell->siparisBakiyeBaslangic();
    });
    // This content goes into a tab that is not one of the four added above.
    registry.setTabContent(QStringLiteral("tabFollowUpCheck"),
                           [](QWidget& tab, core::AppContext& context) { new TakipListesiKontrol(tab, context); });
}

}  // namespace

void registerPages(core::PageRegistry& registry) {
    registerCariSecim(registry);
    registry.addPage({QStringLiteral("tabSepet"), {}, {}, buildSepetPage});
    // A basket page built before the login learns here whether the panel is offered.
    registry.addStartupAction(QStringLiteral("kilit-mesajlari"), [](core::AppContext& context) {
        // The slot is searched for in the whole main window. If the basket page is not built yet
        // nothing is found, and buildSepetPage sets the visibility itself later.
        QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
        if (QWidget* slot = window ? window->findChild<QWidget*>(QStringLiteral("pnlCari")) : nullptr)
            slot->setVisible(hizliCariPaneli(context));
    });
    // The main window asks for this count before closing; without a basket the answer is 0, and it
    // falls back to the plain exit question.
    registry.operations().SepetSatirSayisi = {QStringLiteral("tabSepet"), [](QWidget& page) {
                                                  SepetPage* sepet = sepetPage(page);
                                                  return sepet ? sepet->SepetSatirSayisi() : 0;
                                              }};
    registry.operations().SepetAc = {QStringLiteral("tabSepet"), [](QWidget& page) {
                                         if (SepetPage* sepet = sepetPage(page)) sepet->actSepetOpenExecute();
                                     }};
    registry.operations().SiparisEkle = {
        QStringLiteral("tabSepet"), [](QWidget& page, const QString& stokKodu, const QString& gonderimYeri) {
            if (SepetPage* sepet = sepetPage(page)) sepet->SiparisEkle(stokKodu, gonderimYeri);
        }};
    registerSiparisTakip(registry);
}

}  // namespace basket
