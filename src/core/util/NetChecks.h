#pragma once

#include <QString>

// True when the address answers HTTP 200 or 302 ("http://" is put in front when it has
// no scheme).
bool UrlKontrol(const QString& address);
// True when a TCP connection to host:port opens within a short time.
bool PortKontrol(const QString& host, int port);
