/*
 * Reports the version of an executable, decodes PNG pictures and sends an embedded browser to an
 * address, as free functions that share no state.
 */
#include "Utils.h"

#include "AppVersion.h"
#include "platform/web/WebView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QIODevice>
#include <QUrl>
#include <cfenv>

QString VersiyonAl(const QString& exePath) {
    // Only this program carries a version: other files have no version resource here.
    if (exePath.isEmpty()) return core::programVersion();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString other = QFileInfo(exePath).canonicalFilePath();
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // A canonical path is empty for a file that does not exist, so the emptiness test keeps two
    // unresolved paths from matching.
    return !other.isEmpty() && other.compare(self, cs) == 0 ? core::programVersion() : QString();
}

QImage PNGLoadImage(QIODevice& stream) {
    // A sequential device cannot be rewound, so it is refused like a closed one.
    if (!stream.isOpen() || !stream.isReadable() || stream.isSequential() || !stream.seek(0))
        return {};
    QImageReader reader(&stream, "png");
    // Keeps the reader on the named format instead of choosing by content.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

void WebBrowserOpen(web::WebView& browser, const QString& address) {
    // The page's scripts may raise floating-point exceptions that would otherwise trap.
    std::fenv_t saved;
    std::feholdexcept(&saved);
    // Puts the saved environment back on leaving, also when navigate throws.
    struct Restore {
        std::fenv_t& env;
        ~Restore() { std::fesetenv(&env); }
    } restore{saved};
    browser.navigate(QUrl::fromUserInput(address));
}
