#pragma once

#include <QString>

namespace core {

// The folder that holds the installation's local files ("Ayarlar.ini", the installation
// settings, the layout store, the error log and by default the embedded database):
// TESVIRA_CONFIG_DIR when set; otherwise the program folder when it is writable; otherwise
// the per-user configuration folder. Created when missing.
QString localFilesDir();

// A file name without a folder resolved in localFilesDir(); other names unchanged.
QString localFilePath(const QString& fileName);

}  // namespace core
