#pragma once

#include "Connection.h"

#include <QString>
#include <memory>
#include <optional>

namespace db {

// Which server the program talks to; an installation setting, embedded by default.
struct BackendSettings {
    // Unknown: a setting that names no backend. It is refused, never taken for either one.
    enum class Kind { Embedded, SqlServer, Unknown };
    Kind kind = Kind::Embedded;
    // The setting as it was written, for the message that refuses an unknown one.
    QString kindSetting;

    // Embedded: the SQLite database file. A missing one is refused unless createDemoIfMissing
    // is set (the installation tool's demo, tests): an installation's database is never
    // made behind its back.
    QString databaseFile;
    bool createDemoIfMissing = false;
    // Embedded: stock rows of the demo catalogue when the file is created (0 = the small one).
    int demoStockRows = 0;

    // SQL Server: the ODBC driver (name registered with the driver manager, or a path).
    QString odbcDriver = QStringLiteral("FreeTDS");
};

// The backend a setting names: "embedded" or "sqlserver", without regard to case or the
// blanks around it; nothing for any other text.
std::optional<BackendSettings::Kind> backendKind(const QString& setting);

// Throws DbError for an unknown backend.
std::unique_ptr<Connection> createConnection(const BackendSettings& settings);

// Embedded: checks that the database file is a complete database of the embedded server
// (not empty, not damaged, every table there). Throws DbError naming the file and the
// reason. A server checks its own database; nothing is done for one.
void verifyDatabaseFile(const BackendSettings& settings);

}  // namespace db
