#pragma once

#include <QObject>

class QWidget;

namespace core {
struct AppContext;
}

namespace finance {

// The return page: each time it is shown, a return request is registered and the web
// return form opened on it; the page itself only says so.
class IadePage : public QObject {
    Q_OBJECT
public:
    IadePage(QWidget& page, core::AppContext& context);

    // Registers a request and opens its form; nothing when the form's address is unusable.
    void iadeBaslat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_page;
    core::AppContext& m_context;
};

}  // namespace finance
