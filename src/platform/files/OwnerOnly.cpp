#include "platform/files/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace files {

namespace {

// Permissions beyond the owner's (the owner's own are kept: a read-only file stays so).
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace

bool restrictToOwner(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    const QFileDevice::Permissions now = QFile::permissions(path);
    if (!(now & kOthers)) return true;
    // The owner keeps what he had (a read-only file stays read-only).
    return QFile::setPermissions(
        path, now & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

bool makeOwnerOnlyFolder(const QString& path) {
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(target).isDir()) return true;
    QStringList missing;
    for (QString at = target; !QFileInfo::exists(at); at = QFileInfo(at).absolutePath()) {
        missing.prepend(at);
        if (QFileInfo(at).absolutePath() == at) break;  // the root
    }
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir()) return false;
        QFile::setPermissions(folder, kOwnerOnlyFolder);
    }
    return QFileInfo(target).isDir();
}

bool prepareOwnerOnlyFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile)) return QFileInfo::exists(path) && restrictToOwner(path);
        return true;
    }
    return restrictToOwner(path);
}

bool openOwnerOnly(QFile& file, QIODevice::OpenMode mode) {
    if (!file.open(mode, kOwnerOnlyFile)) return false;
    restrictToOwner(file.fileName());
    return true;
}

}  // namespace files
