/*
 * Chooses the folder for local files and places bare file names in it; the folder is worked out
 * anew on each call.
 */
#include "LocalFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace core {

QString localFilesDir() {
    QString dir = qEnvironmentVariable("TESVIRA_CONFIG_DIR");
    if (dir.isEmpty()) {
        const QString programDir = QCoreApplication::applicationDirPath();
        const QFileInfo info(programDir);
        // The program's folder is used only when writable, otherwise the user's configuration
        // folder.
        dir = (!programDir.isEmpty() && info.isDir() && info.isWritable())
                  ? programDir
                  : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    }
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString localFilePath(const QString& fileName) {
    // A name with a separator is already a path and is returned unchanged.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return fileName;
    return QDir(localFilesDir()).filePath(fileName);
}

}  // namespace core
