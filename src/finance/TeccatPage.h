#pragma once

#include <QObject>

class QWidget;

namespace core {
struct AppContext;
}
namespace web {
class WebView;
}

namespace finance {

// The external catalogue page (tabTeccat): the catalogue's web address in a browser that
// loads it the first time the page is shown and keeps it for the rest of the run;
// "Sayfayı Yenile" loads it again. An address that is not http(s) is not opened, and the
// user is told so.
class TeccatPage : public QObject {
    Q_OBJECT
public:
    TeccatPage(QWidget& page, core::AppContext& context);

    static TeccatPage* of(QWidget& page);

    void btnTeccatRefreshClick();
    web::WebView* WebBrowserTeccat() const { return m_webBrowserTeccat; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_page;
    core::AppContext& m_context;
    web::WebView* m_webBrowserTeccat = nullptr;
};

}  // namespace finance
