#include "core/util/Version.h"

#include "core/AppVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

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
    return !other.isEmpty() && other.compare(self, cs) == 0 ? core::programVersion() : QString();
}
