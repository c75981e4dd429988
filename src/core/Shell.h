#pragma once

#include "platform/db/DataSet.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QUrl>

class QWidget;

namespace core {

// The operations one part of the program asks of another. A router in the application
// forwards each one to the page (or the frame) that registered it, so no subsystem
// includes another's headers and the main window does not grow with them.
// A column of the stock search's result grid as the user sees it now.
struct SearchColumn {
    bool visible = false;
    QString caption;
};

// An order line as the order line editor takes it.
struct SiparisSatiri {
    int inckeyno = 0;
    QString stokKodu;
    QString stokAdi;
    double brutFiyat = 0;
    double stokBakiye = 0;
    double koliMiktari = 0;  // br1_payda
    double miktar = 0;
    double isk[6] = {0, 0, 0, 0, 0, 0};
    bool iskontoKapali = false;  // the discounts may not be changed
};

class Shell {
public:
    virtual ~Shell() = default;

    // The main window, as parent and centre of dialogs.
    virtual QWidget* mainWindow() = 0;

    // Loads a customer into the session user and refreshes what is on screen for it.
    virtual void MusteriYukle(const QString& cariKodu) = 0;

    // Ends the run without the exit question (lost connection, error report "Çıkış", ...).
    virtual void closeWithoutQuestion() = 0;

    // Shows or hides the wait window "Lütfen Bekleyin...".
    virtual void showPreloader(bool visible) = 0;

    // Whether the program has the input focus: set when the application is activated,
    // cleared when the user goes to another program. A dialog of its own over the main
    // window keeps it set. False while no frame answers.
    virtual bool programActive() { return false; }

    // Brings a work-area page to the front, as its tool bar button does ("tabSepet", ...).
    virtual void showPage(const QString& pageName) { Q_UNUSED(pageName); }

    // Lines in the current customer's basket (0 while no basket page answers).
    virtual int SepetSatirSayisi() = 0;

    // Clears the search criteria and the result (actTemizleExecute).
    virtual void aramaTemizle() {}

    // A banner's search: the quick search text and the brand are filled in, the search page
    // comes to the front and searches, then both fields are emptied again. Nothing while no
    // search page answers.
    virtual void searchFor(const QString& text, const QString& brand) {
        Q_UNUSED(text);
        Q_UNUSED(brand);
    }
    // Empties the quick search text and the brand.
    virtual void clearQuickSearch() {}

    // Reads the basket page again (actSepetOpenExecute). Nothing while no page answers.
    virtual void SepetAc() {}

    // Puts a stock into the basket through the entry dialog; `gonderimYeri` tells where
    // the user picked it ("liste" for the search result). Nothing while no page answers.
    virtual void SiparisEkle(const QString& stokKodu, const QString& gonderimYeri) {
        Q_UNUSED(stokKodu);
        Q_UNUSED(gonderimYeri);
    }

    // The picture viewer of a stock. Nothing while no page answers.
    virtual void ResimGoster(const QString& stokKodu, const QString& stokAdi) {
        Q_UNUSED(stokKodu);
        Q_UNUSED(stokAdi);
    }

    // The overdue-debt warning for the session's customer; may show a notice, never stops
    // the caller. Nothing while no page answers.
    virtual void VadeKontrol() {}

    // Prints the aging report of a customer through the preview, or tells that the customer
    // has no debt. Nothing while no page answers.
    virtual void YaslandirmaRaporu(const QString& cariKodu) { Q_UNUSED(cariKodu); }

    // Clears the account statement shown for the previous customer.
    virtual void CariHareketTemizle() {}

    // Prints the account statement of a customer through the preview. Nothing while no page
    // answers.
    virtual void CariHareketYazdir(const QString& cariKodu) { Q_UNUSED(cariKodu); }

    // The invoice window of one of the customer's invoices (number, customer, date, the name
    // the frame shows for the customer). Nothing while no page answers.
    virtual void openInvoiceWindow(const QString& belgeNo, const QString& cariKodu, const QDateTime& tarih,
                                   const QString& cariIsim) {
        Q_UNUSED(belgeNo);
        Q_UNUSED(cariKodu);
        Q_UNUSED(tarih);
        Q_UNUSED(cariIsim);
    }

    // The stock movement windows of a stock (code, name): the session customer's movements
    // of it, and all of them. Nothing while no page answers.
    virtual void CariBazdaStokHareket(const QString& stokKodu, const QString& stokAdi) {
        Q_UNUSED(stokKodu);
        Q_UNUSED(stokAdi);
    }
    virtual void TumStokHareket(const QString& stokKodu, const QString& stokAdi) {
        Q_UNUSED(stokKodu);
        Q_UNUSED(stokAdi);
    }

    // The payment page: brought to the front with its payment tab marked as opened by an
    // order (so it does not register a payment request of its own), then the address of
    // the request the order registered loaded into its browser.
    virtual void openPaymentPage() {}
    virtual void loadPaymentAddress(const QUrl& address) { Q_UNUSED(address); }

    // The follow-up dialog for a stock (code, name): the customer is offered it once it
    // arrives. Nothing while no page answers.
    virtual void TakipListesineEkle(const QString& stokKodu, const QString& stokAdi) {
        Q_UNUSED(stokKodu);
        Q_UNUSED(stokAdi);
    }

    // Every customer's open order balances of a stock, and the session customer's balances
    // of every stock, each in its window. Nothing while no page answers.
    virtual void StokSiparisBakiyeleri(const QString& stokKodu) { Q_UNUSED(stokKodu); }
    virtual void CariSiparisBakiyeleri() {}

    // The check for followed stocks that have arrived ("Takip Listesi Denetle"); it also
    // starts the hourly repetition again.
    virtual void TakipListesiDenetle() {}
    // Start-up: the hourly arrival check begins; the open order balances are looked at and,
    // when there are any, shown.
    virtual void takipZamanlayiciBaslat() {}
    virtual void siparisBakiyeBaslangic() {}

    // The decision dialog for the session customer's open order balances (cancel or ship
    // the rest), over the rows the balance list shows. Nothing while no page answers.
    virtual void SiparisBakiyeIslem(const db::DataSet& bakiyeler) { Q_UNUSED(bakiyeler); }
    // True once someone registered that dialog.
    virtual bool hasSiparisBakiyeIslem() { return false; }

    // The merging of a customer's open order lines into a dispatch note, opened on the
    // lines of his shipping requests. Nothing while no page answers.
    virtual void SiparisBirlestir(const QString& cariKodu) { Q_UNUSED(cariKodu); }
    // Screens of the order administration that other parts own. Each has... tells whether
    // one answers; until then the control that opens it stays disabled.
    // The lock dialog of a waiting order (its kilitli, number, lock password and lock text).
    virtual bool hasSiparisKilit() { return false; }
    virtual void SiparisKilit(const QString& kilitli, int siparisNo, const QString& kilitSifre,
                              const QString& kilitAciklama) {
        Q_UNUSED(kilitli);
        Q_UNUSED(siparisNo);
        Q_UNUSED(kilitSifre);
        Q_UNUSED(kilitAciklama);
    }
    // The line editor of an order line.
    virtual bool hasSiparisSatirDuzenle() { return false; }
    virtual void SiparisSatirDuzenle(const SiparisSatiri& satir) { Q_UNUSED(satir); }
    // The dispatch-note dialog for a customer, its open order lines loaded at once.
    virtual bool hasIrsaliyeAc() { return false; }
    virtual void IrsaliyeAc(const QString& cariKodu) { Q_UNUSED(cariKodu); }
    // The error window of an order whose transfer failed ("X").
    virtual bool hasHataAciklama() { return false; }
    virtual void HataAciklama(int siparisNo) { Q_UNUSED(siparisNo); }

    // The equivalent-order dialog for an equivalence group, showing the status, factory-stock
    // and balance columns as the user's result grid shows them (by column id).
    virtual bool hasMuadilSiparis() { return false; }
    virtual void MuadilSiparis(const QString& muadilKod, const QMap<QString, SearchColumn>& columns) {
        Q_UNUSED(muadilKod);
        Q_UNUSED(columns);
    }

    // A result grid column by its component name ("grdAramaViewListeFiyati"); not visible
    // while no search page answers.
    virtual SearchColumn searchColumn(const QString& columnId) {
        Q_UNUSED(columnId);
        return {};
    }
};

// The result grid's status, factory-stock and balance columns as the user sees them: what the
// equivalent-order dialog is handed from any grid.
inline QMap<QString, SearchColumn> muadilSiparisKolonlari(Shell& shell) {
    QMap<QString, SearchColumn> out;
    for (const char* id :
         {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2", "grdAramaViewFabrikaStok",
          "grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"})
        out.insert(QString::fromLatin1(id), shell.searchColumn(QString::fromLatin1(id)));
    return out;
}

}  // namespace core
