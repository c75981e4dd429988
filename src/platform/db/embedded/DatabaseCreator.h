#pragma once

#include <QString>

namespace db {

// Stock rows of the demo catalogue when none are asked for.
inline constexpr int kDefaultDemoStockRows = 500;

// Builds a database file from the scripts under `root` (schema/*.sql, then demo/*.sql,
// each folder in file-name order), statement by statement; `:STOK_ADET` binds the number
// of demo stock rows. The file is built beside the target under another name and moved
// into place only when every script succeeded. Throws DbError naming the script and the
// statement that failed. Does nothing when the file appeared meanwhile.
void createDatabase(const QString& file, int demoStockRows,
                    const QString& root = QStringLiteral(":/server"));

}  // namespace db
