#include "core/util/WebLinks.h"

#include "core/messages/Messages.h"
#include "core/util/Media.h"
#include "platform/web/WebAddress.h"

#include <QDesktopServices>

namespace core {

namespace {

bool usable(const QUrl& address, const QString& page) {
    if (web::isWebAddress(address)) return true;
    UyariGoster(adresGecersizMesaji(page), MessageKind::Attention);
    return false;
}

}  // namespace

QString adresGecersizMesaji(const QString& page) {
    return QStringLiteral("%1 açılamadı: adresi tanımlı değil ya da geçerli bir web adresi değil. "
                          "Lütfen sistem yöneticinize başvurunuz.")
        .arg(page);
}

bool openInBrowser(const QUrl& address, const QString& page) {
    if (!usable(address, page)) return false;
    if (QDesktopServices::openUrl(address)) return true;
    UyariGoster(QStringLiteral("%1 açılamadı: bilgisayarın varsayılan tarayıcısı başlatılamadı.").arg(page),
                MessageKind::Attention);
    return false;
}

bool openInView(web::WebView& view, const QUrl& address, const QString& page) {
    if (!usable(address, page)) return false;
    WebBrowserOpen(view, address.toString(QUrl::FullyEncoded));
    return true;
}

}  // namespace core
