#pragma once

#include <QDialog>
#include <QUrl>

namespace web {
class WebView;
}

namespace finance {

// "Kargom Nerede": the cargo company's tracking page of one shipment, loaded when shown.
class TfrmKargoNerede : public QDialog {
    Q_OBJECT
public:
    TfrmKargoNerede(const QUrl& address, QWidget* parent = nullptr);
    web::WebView& browser() const { return *m_browser; }
    const QUrl& address() const { return m_address; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QUrl m_address;
    web::WebView* m_browser = nullptr;
    bool m_loaded = false;
};

}  // namespace finance
