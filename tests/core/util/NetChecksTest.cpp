/*
 * Runs UrlKontrol and PortKontrol against a small HTTP server on the loopback address. The server
 * has its own thread because its blocking socket calls must go on answering while the test thread
 * waits inside a probe. The fixture starts it before it builds the address and stops it before the
 * object is destroyed. The requests it records show what a probe really sent.
 */
#include "core/util/Utils.h"

#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A loopback HTTP server on its own thread: /ok answers 200, /moved 302 (to /missing),
// anything else 404. It records the requests it got.
class LoopbackHttp : public QThread {
public:
    // Hides QThread::start and returns only when run() is listening and has handed over its port.
    // The promise can be fulfilled once, so an object can be started only once.
    quint16 start() {
        QThread::start();
        return m_port.get_future().get();
    }
    // run() looks at the flag between connections, at most 50 ms apart when idle. wait() then
    // joins the thread, since a QThread must not be destroyed while it runs.
    void stop() {
        m_stop = true;
        wait();
    }
    QList<QByteArray> requests() {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

protected:
    void run() override {
        QTcpServer server;
        // Port 0 lets the system choose a free port, so the number is known only after this call.
        server.listen(QHostAddress::LocalHost, 0);
        m_port.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(50)) continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            // A request may arrive in pieces, so reading goes on until the blank line that ends
            // the headers or until two seconds pass without data.
            QByteArray request;
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(2000)) request += socket->readAll();
            {
                // Recorded before the answer is written, so a request is already in the list when
                // the probe returns.
                QMutexLocker lock(&m_mutex);
                m_requests << request;
            }
            // "GET /ok HTTP/1.1" splits into three parts, and part 1 is the path. An incomplete
            // request gives an empty path and gets the 404.
            const QByteArray path = request.split(' ').value(1);
            QByteArray head = path == "/ok"      ? "HTTP/1.1 200 OK\r\n"
                              : path == "/moved" ? "HTTP/1.1 302 Found\r\nLocation: /missing\r\n"
                                                 : "HTTP/1.1 404 Not Found\r\n";
            socket->write(head + "Content-Length: 5\r\nConnection: close\r\n\r\nhello");
            socket->waitForBytesWritten(2000);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(1000);
        }
    }

private:
    std::promise<quint16> m_port;
    std::atomic<bool> m_stop{false};
    QMutex m_mutex;
    QList<QByteArray> m_requests;
};

// Takes a port the system has just handed out and releases it again, so nothing of this test
// listens there.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class NetProbes : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment must not take the loopback requests.
        oldNoProxy = qgetenv("no_proxy");
        qputenv("no_proxy", "127.0.0.1,localhost");
        port = server.start();
        base = QString("127.0.0.1:%1").arg(port);
    }
    void TearDown() override {
        server.stop();
        // A null value means that the variable was not set, so it is removed again and not left
        // behind empty.
        if (oldNoProxy.isNull()) qunsetenv("no_proxy");
        else qputenv("no_proxy", oldNoProxy);
    }
    QByteArray oldNoProxy;
    LoopbackHttp server;
    quint16 port = 0;
    QString base;
};

TEST_F(NetProbes, UrlKontrolAcceptsOnly200And302WithoutFollowingRedirects) {
    EXPECT_TRUE(UrlKontrol("http://" + base + "/ok"));
    EXPECT_TRUE(UrlKontrol("http://" + base + "/moved"));  // following it would end in a 404
    EXPECT_FALSE(UrlKontrol("http://" + base + "/missing"));
    const auto requests = server.requests();
    // A followed redirect would have added a fourth request.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests.at(1).startsWith("GET /moved "));
    EXPECT_TRUE(requests.at(0).contains("User-Agent: InetURL:/1.0\r\n"));
    EXPECT_TRUE(requests.at(0).contains("Cache-Control: no-cache\r\n"));
    EXPECT_TRUE(requests.at(0).contains("Pragma: no-cache\r\n"));
}

TEST_F(NetProbes, UrlKontrolPutsHttpInFrontOfAnAddressWithoutScheme) {
    EXPECT_TRUE(UrlKontrol(base + "/ok"));
    // Left alone, a host named ftp.* would be probed by FTP.
    EXPECT_TRUE(UrlKontrol(QString("ftp.localhost:%1/ok").arg(port)));
    EXPECT_TRUE(UrlKontrol("HTTP://" + base + "/ok"));  // the scheme is found in any case
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests.at(0).startsWith("GET /ok HTTP/1.1\r\n"));
    EXPECT_FALSE(UrlKontrol(QString("127.0.0.1:%1/ok").arg(closedPort())));
}

TEST_F(NetProbes, PortKontrolTellsAnOpenPortFromAClosedOne) {
    EXPECT_TRUE(PortKontrol("127.0.0.1", port));
    EXPECT_FALSE(PortKontrol("127.0.0.1", closedPort()));
    EXPECT_FALSE(PortKontrol("127.0.0.1", 0));
    EXPECT_FALSE(PortKontrol("", port));
}

}  // namespace
