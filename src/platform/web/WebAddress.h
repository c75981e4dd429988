#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace web {

using QueryItems = QList<std::pair<QString, QString>>;

// True for an absolute http or https address with a host: the only addresses the program
// opens in a browser.
bool isWebAddress(const QUrl& url);

// base + path with the query items, each key and value percent-encoded (UTF-8), so a value
// holding spaces, "&", "=", "#" or Turkish letters stays one value. An invalid QUrl when the
// result is not a web address (see isWebAddress).
QUrl webAddress(const QString& base, const QString& path, const QueryItems& query = {});

// A setting that holds a whole address, opened as it is when it is a web address.
QUrl webAddress(const QString& address);

}  // namespace web
