#pragma once

#include <QUrl>
#include <QWidget>

class QTabWidget;

namespace core {
struct AppContext;
}
namespace web {
class WebView;
}

namespace finance {

// The virtual POS page (tabSanalPOS). For now what an order that must be paid first
// needs: the payment tab tabPos with its browser, created when a page is first loaded.
class SanalPosPage : public QObject {
    Q_OBJECT
public:
    // Set on tabPos while the order path has just registered a payment request, so that
    // showing the tab does not register a request of its own.
    static constexpr const char* kSiparistenAcildi = "siparistenAcildi";

    SanalPosPage(QWidget& page, core::AppContext& context);

    static SanalPosPage* of(QWidget& page);

    // Brings the page to the front on tabPos, marked as opened by an order.
    void siparisOdemesiAc();
    // Loads the payment address into the tab's browser.
    void odemeAdresiYukle(const QUrl& address);

    QWidget* tabPos() const { return m_tabPos; }
    web::WebView* WebBrowserPos() const { return m_webBrowserPos; }

private:
    QWidget& m_page;
    core::AppContext& m_context;
    QTabWidget* m_pgcSanalPOS = nullptr;
    QWidget* m_tabPos = nullptr;
    web::WebView* m_webBrowserPos = nullptr;
};

}  // namespace finance
