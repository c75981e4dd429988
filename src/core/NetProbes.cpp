/*
 * Two blocking reachability checks, one for a web address and one for a TCP port. Both hold the
 * calling thread until they get an answer or time out: up to 5 seconds for the address, 2 for the
 * port connection.
 */
#include "Utils.h"

#include <QTcpSocket>
#include <curl/curl.h>
#include <mutex>

namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kTotalTimeoutMs = 5000;
constexpr int kPortTimeoutMs = 2000;

// Only the status line matters: the first piece of the body ends the transfer.
size_t stopAtBody(char*, size_t, size_t, void*) { return 0; }

}  // namespace

bool UrlKontrol(const QString& address) {
    QString url = address.trimmed();
    const QString lower = url.toLower();
    if (!lower.contains(QLatin1String("https://")) && !lower.contains(QLatin1String("http://")))
        url.prepend(QStringLiteral("http://"));

    static std::once_flag curlReady;
    // libcurl's global set-up must run once before handles are used; call_once keeps that true
    // when several threads arrive together.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return false;

    const QByteArray target = url.toUtf8();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "InetURL:/1.0");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Redirects are not followed, so a 302 is seen as such and counts as success below.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, stopAtBody);
    // The proxy comes from the environment (http_proxy, https_proxy, no_proxy), as libcurl reads it.

    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    // A write error is expected here: stopAtBody takes 0 bytes, which makes libcurl abort after
    // the status has arrived. With other errors the status stays 0 and the result is false.
    if (rc == CURLE_OK || rc == CURLE_WRITE_ERROR)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return status == 200 || status == 302;
}

bool PortKontrol(const QString& host, int port) {
    // The range check also keeps the cast to quint16 from wrapping: 65537 would become port 1.
    if (port <= 0 || port > 65535 || host.trimmed().isEmpty()) return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), quint16(port));
    const bool open = socket.waitForConnected(kPortTimeoutMs);
    socket.abort();
    return open;
}
