#include "platform/net/Download.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include "platform/files/OwnerOnly.h"
#include "platform/net/Curl.h"

#include <curl/curl.h>

namespace net {

namespace {
size_t writeChunk(char* data, size_t size, size_t count, void* target) {
    auto* file = static_cast<QSaveFile*>(target);
    const qint64 n = qint64(size * count);
    // Returning 0 for a short write makes libcurl abort, and download() then cancels the file.
    return file->write(data, n) == n ? size * count : 0;
}
}  // namespace

bool download(const QString& address, const QString& path, int timeoutSeconds) {
    // Downloads land among the local files: their owner's only, as every one of them.
    files::makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(files::kOwnerOnlyFile);
    CURL* curl = newCurlHandle();
    if (!curl) return false;
    const QByteArray url = address.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeChunk);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &file);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    files::restrictToOwner(path);
    return true;
}

}  // namespace net
