#pragma once

#include <QByteArray>
#include <QString>

namespace net {

// The HTTP status an address answers with (no redirect followed, no cache, the proxy from
// the environment); 0 when no answer came. Only http and https are spoken.
int httpStatus(const QString& url, const QByteArray& userAgent, int connectTimeoutMs = 3000,
               int totalTimeoutMs = 5000);

// True when a TCP connection to host:port opens within the time; it is closed at once.
bool tcpConnects(const QString& host, int port, int timeoutMs = 2000);

}  // namespace net
