#pragma once

#include "Connection.h"

#include <QString>
#include <memory>

namespace db {

// Which server the program talks to; an installation setting, embedded by default.
struct BackendSettings {
    enum class Kind { Embedded, SqlServer };
    Kind kind = Kind::Embedded;

    // Embedded: the SQLite database file, created with demo data when missing.
    QString databaseFile;
    // Embedded: stock rows of the demo catalogue when the file is created (0 = the small one).
    int demoStockRows = 0;

    // SQL Server: the ODBC driver (name registered with the driver manager, or a path).
    QString odbcDriver = QStringLiteral("FreeTDS");
};

std::unique_ptr<Connection> createConnection(const BackendSettings& settings);

// Embedded: checks that the database file is a complete database of the embedded server
// (not empty, not damaged, every table there). Throws DbError naming the file and the
// reason. A server checks its own database; nothing is done for one.
void verifyDatabaseFile(const BackendSettings& settings);

}  // namespace db
