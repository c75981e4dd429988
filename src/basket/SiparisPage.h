#pragma once

#include "platform/db/DataSet.h"

#include <QObject>

class QDateEdit;
class QMenu;
class QTabWidget;
class QTimer;
class QWidget;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace basket {

// The "Sipariş" page (tabSiparis): the customer's waiting and transferred orders with their
// lines, the stocks he follows, and his open order balances in the ERP. It owns the hourly
// check for followed stocks that have arrived (tmrTakipListesi).
class SiparisPage : public QObject {
    Q_OBJECT
public:
    SiparisPage(QWidget& page, core::AppContext& context);

    static SiparisPage* of(QWidget& page);
    core::AppContext& context() const { return m_context; }

    // Loads a tab's list as showing it does (after the login only).
    void siparisleriYukle(bool onaylanmis);
    void takipListesiYukle();
    void bakiyeleriYukle();

    // "Sipariş içeriğini sepete ekle" on an order list.
    void siparisiSepeteEkle(bool onaylanmis);
    // "Satır Sil" on the follow-up list; a double click hands the stock to the basket entry.
    void takipSatiriSil();
    void takipSatiriAc(int row);
    // The follow-up dialog for a stock; the list follows when it added one.
    void TakipListesineEkle(const QString& stokKodu, const QString& stokAdi);
    // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)" on the balance list.
    void bakiyeyiSepeteEkle();
    void btnSiparisIslemleriClick();

    // The arrival check ("Takip Listesi Denetle" and the hourly timer). An error ends it
    // quietly and leaves the timer stopped until the next manual check.
    void TakipListesiDenetle();
    void takipZamanlayiciBaslat();
    // The start-up look at the balances: when there are any, the page opens on them.
    void baslangicBakiyeleri();

    QTabWidget* pgcSiparis() const { return m_pgcSiparis; }
    QTimer* tmrTakipListesi() const { return m_tmrTakipListesi; }
    ui::DataGrid* siparisGrid(bool onaylanmis) const { return onaylanmis ? m_grdOnayli : m_grdOnaysiz; }
    ui::DataGrid* detayGrid(bool onaylanmis) const { return onaylanmis ? m_grdOnayliDetay : m_grdOnaysizDetay; }
    ui::DataGrid* grdTakipListesi() const { return m_grdTakipListesi; }
    ui::DataGrid* grdSiparisBakiye() const { return m_grdSiparisBakiye; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOrders(QWidget& tab, bool onaylanmis);
    void buildTakip(QWidget& tab);
    void buildBakiye(QWidget& tab);
    void sekmeGosterildi();
    void detaylariGoster(bool onaylanmis);
    bool girisYapildi() const;
    QMenu* popup(ui::DataGrid* grid, const char* name);

    QWidget& m_page;
    core::AppContext& m_context;
    QTabWidget* m_pgcSiparis = nullptr;
    QTimer* m_tmrTakipListesi = nullptr;
    ui::DataGrid* m_grdOnaysiz = nullptr;
    ui::DataGrid* m_grdOnaysizDetay = nullptr;
    ui::DataGrid* m_grdOnayli = nullptr;
    ui::DataGrid* m_grdOnayliDetay = nullptr;
    db::DataSet m_detaylar[2];  // every line of the listed orders: waiting, transferred
    ui::DataGrid* m_grdTakipListesi = nullptr;
    ui::DataGrid* m_grdSiparisBakiye = nullptr;
    QDateEdit* m_dtpBaslangic = nullptr;
    QDateEdit* m_dtpBitis = nullptr;
};

}  // namespace basket
