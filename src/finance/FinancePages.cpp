#include "finance/FinancePages.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/settings/TProperties.h"
#include "finance/BekleyenIrsaliyePanel.h"
#include "finance/FinansPage.h"
#include "finance/IadePage.h"
#include "finance/PosBildirimi.h"
#include "finance/SanalPosPage.h"
#include "finance/SanalPosQueries.h"
#include "finance/TFrmFaturaDetay.h"
#include "finance/TFrmVade.h"
#include "finance/TeccatPage.h"
#include "finance/TfrmStokHareket.h"
#include "finance/VadeKontrol.h"
#include "platform/ui/ModalRunner.h"

namespace finance {

namespace {

void buildSanalPosPage(QWidget& page, core::AppContext& context) { new SanalPosPage(page, context); }

// The new object makes itself a QObject child of the page and leaves a pointer to itself in a page
// property, so the page deletes it and the builder need not keep the pointer.
void buildFinansPage(QWidget& page, core::AppContext& context) { new FinansPage(page, context); }

// The maturity calculator keeps nothing: a fresh window each time.
void btnOrtalamaVadeExecute(core::AppContext& context) {
    // Built on the stack, the window lives exactly as long as the modal call below and its entries
    // go with it. Without a shell it simply has no parent.
    TFrmVade frmVade(context.shell ? context.shell->mainWindow() : nullptr);
    core::showModal(frmVade);
}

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
                      buildFinansPage});
    registry.operations().CariHareketTemizle = {QStringLiteral("tabFinans"), [](QWidget& page) {
                                                    if (FinansPage* finans = FinansPage::of(page))
                                                        finans->CariHareketTemizle();
                                                }};
    registry.operations().CariHareketYazdir = {QStringLiteral("tabFinans"), [](QWidget& page, const QString& cariKodu) {
                                                   if (FinansPage* finans = FinansPage::of(page))
                                                       finans->CariHareketYazdir(cariKodu);
                                               }};
    registry.operations().openInvoiceWindow = {
        QStringLiteral("tabFinans"), [](QWidget& page, const QString& belgeNo, const QString& cariKodu,
                                        const QDateTime& tarih, const QString& cariIsim) {
            if (FinansPage* finans = FinansPage::of(page))
                faturaDetayAc(finans->context(), belgeNo, cariKodu, tarih, cariIsim);
        }};
    registry.operations().CariBazdaStokHareket = {QStringLiteral("tabFinans"),
                                                  [](QWidget& page, const QString& stokKodu, const QString& stokAdi) {
                                                      if (FinansPage* finans = FinansPage::of(page))
                                                          CariBazdaStokHareket(finans->context(), stokKodu, stokAdi);
                                                  }};
    registry.operations().TumStokHareket = {QStringLiteral("tabFinans"),
                                            [](QWidget& page, const QString& stokKodu, const QString& stokAdi) {
                                                if (FinansPage* finans = FinansPage::of(page))
                                                    TumStokHareket(finans->context(), stokKodu, stokAdi);
                                            }};
    // The sales-support page's BA/BS of every customer is this subsystem's list.
    registry.setTabContent(QStringLiteral("tabBABSFull"),
                           [](QWidget& tab, core::AppContext& context) { new BabsFullPanel(tab, context); });
    // So is the representatives' list of dispatch notes not yet invoiced.
    registry.setTabContent(QStringLiteral("tabPendingDispatches"),
                           [](QWidget& tab, core::AppContext& context) { new BekleyenIrsaliyePanel(tab, context); });
    registry.addPage({QStringLiteral("tabTeccat"), {}, {},
                      [](QWidget& page, core::AppContext& context) { new TeccatPage(page, context); }});
    registry.addPage({QStringLiteral("tabSanalPOS"),
                      {{QStringLiteral("tabPosDuyuru"), QStringLiteral("Sanal Pos Duyuru")},
                       {QStringLiteral("tabPos"), QStringLiteral("Sanal Pos İşlem")},
                       {QStringLiteral("tabPos2"), QStringLiteral("Sanal Pos 2")},
                       {QStringLiteral("tabPosMakbuz"), QStringLiteral("Pos Makbuzları")}},
                      QStringLiteral("tabPosMakbuz"),
                      buildSanalPosPage});
    registry.operations().openPaymentPage = {QStringLiteral("tabSanalPOS"), [](QWidget& page) {
                                                 if (SanalPosPage* pos = SanalPosPage::of(page)) pos->siparisOdemesiAc();
                                             }};
    registry.operations().loadPaymentAddress = {
        QStringLiteral("tabSanalPOS"), [](QWidget& page, const QUrl& address) {
            if (SanalPosPage* pos = SanalPosPage::of(page)) pos->odemeAdresiYukle(address);
        }};
    // The other payment system is looked up once after login; the frame shows its tab then.
    registry.addStartupAction(QStringLiteral("giris"), [](core::AppContext& context) {
        core::guarded(context.shell ? context.shell->mainWindow() : nullptr, [&context] {
            context.properties->SanalPOsUrl2 = digerOdemeSistemi(context.data->dbSirket()).value_or(QString());
        });
    });
    registerPosBildirimi(registry);
    registry.addPage({QStringLiteral("TabIade"), {}, {}, [](QWidget& page, core::AppContext& context) {
                          new IadePage(page, context);
                      }});
    registerYaslandirmaOperations(registry);
    registry.setActionHandler(QStringLiteral("btnOrtalamaVade"), btnOrtalamaVadeExecute);
}

}  // namespace finance
