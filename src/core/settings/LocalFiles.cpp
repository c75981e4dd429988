#include "core/settings/LocalFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace core {

namespace {

// Makes the folder when it is missing; only folders made here are restricted.
bool makeFolder(const QString& path) { return files::makeOwnerOnlyFolder(path); }

QString canonicalFolder(const QString& folder) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
#ifdef Q_OS_WIN
    canonical = canonical.toLower();
#endif
    return canonical;
}

bool holdsSettings(const QString& folder) {
    const QDir dir(folder);
    return dir.exists(QStringLiteral("Ayarlar.ini")) || dir.exists(QStringLiteral("Kurulum.ini"));
}

// Copies the files (not the folders) of `from` into a fresh `to`. A half-done copy is
// never left under the final name.
bool copyFiles(const QString& from, const QString& to) {
    const QString staging = to + QStringLiteral(".tmp-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    if (!makeFolder(staging)) return false;
    bool ok = true;
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        // The guard of a running old version is its own, not a setting.
        if (file.suffix() == QLatin1String("lock")) continue;
        const QString target = QDir(staging).filePath(file.fileName());
        ok = ok && QFile::copy(file.filePath(), target) && QFile::setPermissions(target, kOwnerOnlyFile);
    }
    if (ok && QDir().rename(staging, to)) return true;
    QDir(staging).removeRecursively();
    return false;
}

}  // namespace

QString perUserFilesDir(const QString& base, const QString& programDir, const QStringList& legacyDirs) {
    const QByteArray digest =
        QCryptographicHash::hash(canonicalFolder(programDir).toUtf8(), QCryptographicHash::Sha256).toHex();
    const QString dir = QDir(base).filePath(QString::fromLatin1(digest.left(16)));
    if (!QFileInfo(dir).isDir()) {
        for (const QString& legacy : legacyDirs) {
            if (!holdsSettings(legacy)) continue;
            copyFiles(legacy, dir);
            break;
        }
    }
    // A failed copy still leaves a folder to work in; the program then starts unconfigured.
    if (!makeFolder(dir)) return {};
    return QDir(dir).absolutePath();
}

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
        if (!programDir.isEmpty() && info.isDir() && info.isWritable()) {
            dir = programDir;
        } else {
            // Independent of the organisation name, which the tool and the program set
            // differently; both shared folders of earlier versions are migrated from.
            const QString base = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                     .filePath(QStringLiteral("Tesvira"));
            dir = perUserFilesDir(base, programDir, {QDir(base).filePath(QStringLiteral("Tesvira")), base});
        }
    }
    if (!dir.isEmpty()) makeFolder(dir);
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
