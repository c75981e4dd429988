#include "core/settings/LocalFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace core {

QString localFilesDir() {
    // Asked for by every settings read; the folder is made once for each value of the
    // environment setting (tests change it between cases).
    static QString lastEnv, lastDir;
    static bool known = false;
    const QString env = qEnvironmentVariable("TESVIRA_CONFIG_DIR");
    if (known && env == lastEnv && QFileInfo(lastDir).isDir()) return lastDir;
    QString dir = env;
    if (dir.isEmpty()) {
        const QString programDir = QCoreApplication::applicationDirPath();
        const QFileInfo info(programDir);
        dir = (!programDir.isEmpty() && info.isDir() && info.isWritable())
                  ? programDir
                  : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    }
    QDir().mkpath(dir);
    lastEnv = env;
    lastDir = QDir(dir).absolutePath();
    known = true;
    return lastDir;
}

QString localFilePath(const QString& fileName) {
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return fileName;
    return QDir(localFilesDir()).filePath(fileName);
}

}  // namespace core
