/*
 * Answers two reachability questions: which status a URL gives, and whether a TCP port accepts a
 * connection. Both functions block the calling thread until there is an answer or the time runs
 * out.
 */
#include "platform/net/HttpProbe.h"

#include "platform/net/Curl.h"

#include <QTcpSocket>
#include <curl/curl.h>

namespace net {

namespace {
// Only the status line matters: the first piece of the body ends the transfer.
size_t stopAtBody(char*, size_t, size_t, void*) { return 0; }
}  // namespace

int httpStatus(const QString& url, const QByteArray& userAgent, int connectTimeoutMs, int totalTimeoutMs) {
    CURL* curl = newCurlHandle();
    if (!curl) return 0;
    const QByteArray target = url.toUtf8();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(totalTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, stopAtBody);
    // The proxy comes from the environment (http_proxy, https_proxy, no_proxy), as libcurl reads it.

    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    // stopAtBody makes libcurl report CURLE_WRITE_ERROR as soon as a body arrives, so that code
    // counts as an answer here; CURLE_OK is a response without a body. After other errors, such as
    // a timeout, status stays 0.
    if (rc == CURLE_OK || rc == CURLE_WRITE_ERROR) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return int(status);
}

bool tcpConnects(const QString& host, int port, int timeoutMs) {
    // The range is checked before the cast below, since quint16 would wrap 65537 to port 1.
    if (port <= 0 || port > 65535 || host.trimmed().isEmpty()) return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), quint16(port));
    const bool open = socket.waitForConnected(timeoutMs);
    // Drops the socket at once, whether it connected or is still trying.
    socket.abort();
    return open;
}

}  // namespace net
