#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUrl>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace app {

// A stand-in for the distributor's web POS, for the demo and the tests: a plain HTTP
// server on the loopback address that answers the payment page (Home/IndexNewLite) and
// the second payment system's page (sanalpos3) with a page that names the request, a
// small external catalogue (katalog), an e-document viewer (home/index) and a cargo tracking
// page (kargotakip) that name the document they are asked for. It takes no card data and
// logs nothing it is sent.
// A connection whose request head has not arrived within the request time-out is closed.
class DemoOdemeSayfasi : public QObject {
    Q_OBJECT
public:
    explicit DemoOdemeSayfasi(QObject* parent = nullptr);

    // Listens on 127.0.0.1 (port 0: any free one); false when the port is taken.
    bool listen(quint16 port = 0);
    // Milliseconds a connection has, from its start, to send its whole request head.
    void setRequestTimeout(int milliseconds) { m_requestTimeout = milliseconds; }
    // The port a command line names: digits only, 1 to 65535; nothing otherwise.
    static std::optional<quint16> portNumarasi(const QString& text);
    // "http://127.0.0.1:PORT/", the value for the POS address settings.
    QUrl baseUrl() const;
    // Pages served so far (paths only).
    const QStringList& servedPaths() const { return m_served; }

    // The page for a request target ("/Home/IndexNewLite?SiparisOnNo=5"): status and HTML.
    static std::pair<int, QByteArray> page(const QString& target);

private:
    void answer(QTcpSocket* socket);

    QTcpServer* m_server = nullptr;
    QStringList m_served;
    int m_requestTimeout = 5000;
};

}  // namespace app
