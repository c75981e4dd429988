#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QString>

class QFile;

// Local files hold enciphered secrets, addresses and error texts: only their owner may read
// them. Qt's permission calls, so the same code serves every system (on Windows they set
// the read-only mark only; the user's own folders keep other users out there).
namespace files {

inline constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner;

// Takes every permission of others from an existing file or folder; false when the system
// refused (a file of another user).
bool restrictToOwner(const QString& path);

// Makes a folder with the missing ones above it; each folder made here is its owner's only,
// folders that were there are left as they are. False when it cannot be made.
bool makeOwnerOnlyFolder(const QString& path);

// For files that another writer rewrites keeping their permissions (QSettings, QSaveFile):
// creates the file empty and owner-only when missing, restricts it when it is there.
bool prepareOwnerOnlyFile(const QString& path);

// Opens `file`; a file created by this call is its owner's only from the start, and an
// existing one is restricted to its owner as well.
bool openOwnerOnly(QFile& file, QIODevice::OpenMode mode);

}  // namespace files
