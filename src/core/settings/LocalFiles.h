#pragma once

#include "platform/files/OwnerOnly.h"

#include <QString>
#include <QStringList>

namespace core {

// The local files hold enciphered secrets: only their owner may read them.
inline constexpr QFileDevice::Permissions kOwnerOnlyFile = files::kOwnerOnlyFile;
inline constexpr QFileDevice::Permissions kOwnerOnlyFolder = files::kOwnerOnlyFolder;

// The folder that holds the installation's local files ("Ayarlar.ini", the installation
// settings, the layout store, the error log and by default the embedded database):
// TESVIRA_CONFIG_DIR when set; otherwise the program folder when it is writable; otherwise
// the installation's own per-user folder (perUserFilesDir). A folder made here (and any
// made above it) is readable by its owner only; an existing one is left as it is.
QString localFilesDir();

// A file name without a folder resolved in localFilesDir(); other names unchanged.
QString localFilePath(const QString& fileName);

// The per-user folder of the installation in programDir: a subfolder of base named from a
// digest of the program folder's canonical path, so two installations never share one.
// When it does not exist yet and one of legacyDirs (the folder all installations shared
// before) holds settings files, its files are copied in first (the lock file excepted);
// they stay where they were, so every installation that used them keeps its settings.
// Empty when the folder cannot be made.
QString perUserFilesDir(const QString& base, const QString& programDir, const QStringList& legacyDirs);

}  // namespace core
