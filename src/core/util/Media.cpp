#include "core/util/Media.h"

#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

#include <QImageReader>
#include <QIODevice>
#include <QUrl>
#include <cfenv>

QImage PNGLoadImage(QIODevice& stream) {
    if (!stream.isOpen() || !stream.isReadable() || stream.isSequential() || !stream.seek(0))
        return {};
    QImageReader reader(&stream, "png");
    // Keeps the reader to the PNG format named above, whatever the content looks like.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

void WebBrowserOpen(web::WebView& browser, const QString& address) {
    // Only web addresses: a guess at what a bare text means could open a local file.
    const QUrl url = web::webAddress(address);
    if (!url.isValid()) return;
    // The page's scripts may raise floating-point exceptions that would otherwise trap.
    std::fenv_t saved;
    std::feholdexcept(&saved);
    struct Restore {
        std::fenv_t& env;
        ~Restore() { std::fesetenv(&env); }
    } restore{saved};
    browser.navigate(url);
}
