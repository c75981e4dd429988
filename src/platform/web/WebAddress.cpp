/*
 * Parses address texts strictly and lets through only those that isWebAddress accepts; both
 * webAddress overloads answer a refused text with an empty QUrl, so callers test the result with
 * isValid().
 */
#include "platform/web/WebAddress.h"

#include <QStringList>

namespace web {

bool isWebAddress(const QUrl& url) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl webAddress(const QString& base, const QString& path, const QueryItems& query) {
    // The two texts are joined as they stand; a slash between them must come from one of them.
    QUrl url(base.trimmed() + path, QUrl::StrictMode);
    if (!isWebAddress(url)) return {};
    if (!query.isEmpty()) {
        QStringList parts;
        for (const auto& [key, value] : query)
            parts << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
        // Replaces a query already present in base or path; without items that query stays.
        url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    return url.isValid() ? url : QUrl();
}

QUrl webAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

}  // namespace web
