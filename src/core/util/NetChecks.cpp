/*
 * Probes a web address or a TCP port and reduces the outcome to true or false.
 */
#include "core/util/NetChecks.h"

#include "platform/net/HttpProbe.h"

bool UrlKontrol(const QString& address) {
    QString url = address.trimmed();
    // The lower-case copy serves the scheme test only; the request keeps the address's own case.
    const QString lower = url.toLower();
    if (!lower.contains(QLatin1String("https://")) && !lower.contains(QLatin1String("http://")))
        url.prepend(QStringLiteral("http://"));
    const int status = net::httpStatus(url, QByteArrayLiteral("InetURL:/1.0"));
    return status == 200 || status == 302;
}

bool PortKontrol(const QString& host, int port) { return net::tcpConnects(host, port); }
