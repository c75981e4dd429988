#pragma once

#include <QObject>
#include <QUrl>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}
namespace web {
class WebView;
}

namespace finance {

// The virtual POS page (tabSanalPOS): the announcement picture, the direct payment page of
// the web POS, the other payment system's page and the card payment receipts. Payments are
// never taken here: showing the payment tab registers a payment request and opens the web
// POS on it. The browsers come with the first page they load.
class SanalPosPage : public QObject {
    Q_OBJECT
public:
    // Set on tabPos while the order path brings the tab up after registering a payment
    // request of its own, so that this showing does not register another one.
    static constexpr const char* kSiparistenAcildi = "siparistenAcildi";

    SanalPosPage(QWidget& page, core::AppContext& context);

    static SanalPosPage* of(QWidget& page);

    // Brings the page to the front on tabPos, marked as opened by an order.
    void siparisOdemesiAc();
    // Loads the payment address into the tab's browser.
    void odemeAdresiYukle(const QUrl& address);

    // A new payment request and its page (tabPos shown, "Sayfayı Yenile").
    void btnPosClick();
    // The other payment system's page (tabPos2 shown, its "Sayfayı Yenile").
    void btnPos2Click();
    // The receipts of the current customer, the last one focused.
    void makbuzlariYukle();
    // "Sanal Pos Makbuz": the focused receipt in the print preview.
    void SanalPosMakbuzClick();

    QTabWidget* pgcSanalPOS() const { return m_pgcSanalPOS; }
    QWidget* tabPos() const { return m_tabPos; }
    web::WebView* WebBrowserPos() const { return m_webBrowserPos; }
    web::WebView* WebBrowserPos2() const { return m_webBrowserPos2; }
    ui::DataGrid* grdPosMakbuz() const { return m_grdPosMakbuz; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDuyuru(QWidget& tab);
    void buildPos(QWidget& tab);
    void buildPos2(QWidget& tab);
    void buildMakbuz(QWidget& tab);
    void tabGosterildi(QWidget* tab);
    web::WebView* browser(web::WebView*& view, QWidget& holder, const char* name);

    QWidget& m_page;
    core::AppContext& m_context;
    QTabWidget* m_pgcSanalPOS = nullptr;
    QWidget* m_tabPos = nullptr;
    QWidget* m_tabPos2 = nullptr;
    QWidget* m_tabPosMakbuz = nullptr;
    QWidget* m_pnlPos2 = nullptr;  // holds the other system's browser
    QLabel* m_lblPosBekleyin = nullptr;
    QPushButton* m_btnPos = nullptr;
    web::WebView* m_webBrowserPos = nullptr;
    web::WebView* m_webBrowserPos2 = nullptr;
    ui::DataGrid* m_grdPosMakbuz = nullptr;
};

// The columns of the receipts grid.
void setMakbuzColumns(ui::DataGrid& grid);

}  // namespace finance
