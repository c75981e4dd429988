#pragma once

#include "core/PageRegistry.h"
#include "core/Shell.h"

#include <functional>
#include <utility>

namespace app {

// Implements the Shell by forwarding each operation to its owner: the frame's own
// operations to the handlers the frame sets, page operations to the page that registered
// them (built first, so an operation works before its page was ever shown).
class ShellRouter : public core::Shell {
public:
    struct FrameHandlers {
        std::function<QWidget*()> mainWindow;
        std::function<void(const QString&)> MusteriYukle;
        std::function<void()> closeWithoutQuestion;
        std::function<void(bool)> showPreloader;
        std::function<void(const QString&)> showPage;
        std::function<bool()> programActive;
    };
    using PageLookup = std::function<QWidget*(const QString& pageName)>;

    // The registry is kept by reference and must outlive the router, while the handlers and the
    // lookup are moved in. Operations are read from the registry at each call, so a page may still
    // register after the router was made.
    ShellRouter(const core::PageRegistry& registry, FrameHandlers frame, PageLookup pages)
        : m_registry(registry), m_frame(std::move(frame)), m_pages(std::move(pages)) {}

    QWidget* mainWindow() override { return m_frame.mainWindow ? m_frame.mainWindow() : nullptr; }
    void MusteriYukle(const QString& cariKodu) override {
        if (m_frame.MusteriYukle) m_frame.MusteriYukle(cariKodu);
    }
    void closeWithoutQuestion() override {
        if (m_frame.closeWithoutQuestion) m_frame.closeWithoutQuestion();
    }
    void showPreloader(bool visible) override {
        if (m_frame.showPreloader) m_frame.showPreloader(visible);
    }

    bool programActive() override { return m_frame.programActive && m_frame.programActive(); }

    void showPage(const QString& pageName) override {
        if (m_frame.showPage) m_frame.showPage(pageName);
    }

    // Zero also stands for an operation nobody registered, so a caller cannot tell that from an
    // empty basket.
    int SepetSatirSayisi() override { return forward(m_registry.operations().SepetSatirSayisi, 0); }
    void SiparisEkle(const QString& stokKodu, const QString& gonderimYeri) override {
        run(m_registry.operations().SiparisEkle, stokKodu, gonderimYeri);
    }

    void SepetAc() override { run(m_registry.operations().SepetAc); }
    void aramaTemizle() override { run(m_registry.operations().aramaTemizle); }
    void searchFor(const QString& text, const QString& brand) override {
        run(m_registry.operations().searchFor, text, brand);
    }
    void clearQuickSearch() override { run(m_registry.operations().clearQuickSearch); }
    // What the customer change refreshes: the basket when it is in front, else the search.
    void cariDegisti(bool sepetOnde) {
        if (sepetOnde)
            run(m_registry.operations().SepetAc);
        else
            run(m_registry.operations().aramaCariDegisti);
    }
    void VadeKontrol() override { run(m_registry.operations().VadeKontrol); }
    void CariHareketTemizle() override { run(m_registry.operations().CariHareketTemizle); }
    void CariHareketYazdir(const QString& cariKodu) override {
        run(m_registry.operations().CariHareketYazdir, cariKodu);
    }
    void YaslandirmaRaporu(const QString& cariKodu) override {
        run(m_registry.operations().YaslandirmaRaporu, cariKodu);
    }
    void openInvoiceWindow(const QString& belgeNo, const QString& cariKodu, const QDateTime& tarih,
                           const QString& cariIsim) override {
        run(m_registry.operations().openInvoiceWindow, belgeNo, cariKodu, tarih, cariIsim);
    }
    void CariBazdaStokHareket(const QString& stokKodu, const QString& stokAdi) override {
        run(m_registry.operations().CariBazdaStokHareket, stokKodu, stokAdi);
    }
    void TumStokHareket(const QString& stokKodu, const QString& stokAdi) override {
        run(m_registry.operations().TumStokHareket, stokKodu, stokAdi);
    }
    void openPaymentPage() override { run(m_registry.operations().openPaymentPage); }
    void loadPaymentAddress(const QUrl& address) override {
        run(m_registry.operations().loadPaymentAddress, address);
    }
    void ResimGoster(const QString& stokKodu, const QString& stokAdi) override {
        run(m_registry.operations().ResimGoster, stokKodu, stokAdi);
    }
    bool hasSiparisKilit() override { return bool(m_registry.operations().SiparisKilit); }
    void SiparisKilit(const QString& kilitli, int siparisNo, const QString& kilitSifre,
                      const QString& kilitAciklama) override {
        run(m_registry.operations().SiparisKilit, kilitli, siparisNo, kilitSifre, kilitAciklama);
    }
    bool hasSiparisSatirDuzenle() override { return bool(m_registry.operations().SiparisSatirDuzenle); }
    void SiparisSatirDuzenle(const core::SiparisSatiri& satir) override {
        run(m_registry.operations().SiparisSatirDuzenle, satir);
    }
    bool hasIrsaliyeAc() override { return bool(m_registry.operations().IrsaliyeAc); }
    void IrsaliyeAc(const QString& cariKodu) override { run(m_registry.operations().IrsaliyeAc, cariKodu); }
    bool hasHataAciklama() override { return bool(m_registry.operations().HataAciklama); }
    void HataAciklama(int siparisNo) override { run(m_registry.operations().HataAciklama, siparisNo); }
    bool hasMuadilSiparis() override { return bool(m_registry.operations().MuadilSiparis); }
    void MuadilSiparis(const QString& muadilKod, const QMap<QString, core::SearchColumn>& columns) override {
        run(m_registry.operations().MuadilSiparis, muadilKod, columns);
    }
    core::SearchColumn searchColumn(const QString& columnId) override {
        return forward(m_registry.operations().searchColumn, core::SearchColumn{}, columnId);
    }

    void TakipListesineEkle(const QString& stokKodu, const QString& stokAdi) override {
        run(m_registry.operations().TakipListesineEkle, stokKodu, stokAdi);
    }
    void StokSiparisBakiyeleri(const QString& stokKodu) override {
        run(m_registry.operations().StokSiparisBakiyeleri, stokKodu);
    }
    void CariSiparisBakiyeleri() override { run(m_registry.operations().CariSiparisBakiyeleri); }
    void TakipListesiDenetle() override { run(m_registry.operations().TakipListesiDenetle); }
    void takipZamanlayiciBaslat() override { run(m_registry.operations().takipZamanlayiciBaslat); }
    void siparisBakiyeBaslangic() override { run(m_registry.operations().siparisBakiyeBaslangic); }
    void SiparisBakiyeIslem(const db::DataSet& bakiyeler) override {
        run(m_registry.operations().SiparisBakiyeIslem, bakiyeler);
    }
    // Tells a caller whether SiparisBakiyeIslem has a taker before it prepares a data set.
    bool hasSiparisBakiyeIslem() override { return bool(m_registry.operations().SiparisBakiyeIslem); }
    void SiparisBirlestir(const QString& cariKodu) override {
        run(m_registry.operations().SiparisBirlestir, cariKodu);
    }

private:
    // An operation nobody registered answers with the fallback.
    template <typename R, typename... A, typename... Args>
    R forward(const core::PageOperation<R(A...)>& operation, R fallback, Args&&... args) {
        // R is deduced from the operation and from the fallback, so both must have exactly the
        // same type: int with 0, core::SearchColumn with core::SearchColumn{}.
        if (!operation) return fallback;
        // The lookup follows the registration test, so a call that nobody handles does not build a
        // page.
        QWidget* page = m_pages(operation.page);
        if (!page) return fallback;
        return operation.run(*page, std::forward<Args>(args)...);
    }

    // The same for an operation without a result.
    template <typename... A, typename... Args>
    void run(const core::PageOperation<void(A...)>& operation, Args&&... args) {
        // Kept apart from forward because void has no fallback value to pass.
        if (!operation) return;
        // For CariHareketYazdir this becomes operation.run(*page, cariKodu): the page first, then
        // the caller's arguments in their order.
        if (QWidget* page = m_pages(operation.page)) operation.run(*page, std::forward<Args>(args)...);
    }

    const core::PageRegistry& m_registry;
    FrameHandlers m_frame;
    // PageStack::page fits this signature: it builds on the first request and gives nullptr for an
    // unknown name, which forward and run both accept.
    PageLookup m_pages;
};

}  // namespace app
