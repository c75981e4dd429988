#pragma once

#include <QString>
#include <QUrl>

namespace web {
class WebView;
}

namespace core {

// Every page the program opens goes through these two: only a web address (an absolute
// http or https address with a host, as web::webAddress builds them) is handed on. Any
// other address (an empty setting gives a relative one, a stored text may hold a file or a
// script address) opens nothing and the user is told which page could not be opened.
// `page` names the page in the message ("E-Belge sayfası"); a desktop that starts no browser
// is told the same way. True when the address went.
bool openInBrowser(const QUrl& address, const QString& page);
bool openInView(web::WebView& view, const QUrl& address, const QString& page);

// What the user is told when the page's address is not a web address.
QString adresGecersizMesaji(const QString& page);

}  // namespace core
