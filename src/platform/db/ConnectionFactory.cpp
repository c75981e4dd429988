/*
 * Picks the connection class for the configured backend and hands it only the settings that
 * backend uses; callers see just the Connection interface.
 */
#include "ConnectionFactory.h"

#include "platform/db/embedded/DatabaseCreator.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/sqlserver/SqlServerConnection.h"

namespace db {

std::unique_ptr<Connection> createConnection(const BackendSettings& settings) {
    switch (settings.kind) {
    case BackendSettings::Kind::SqlServer:
        return std::make_unique<SqlServerConnection>(SqlServerOptions{settings.odbcDriver});
    case BackendSettings::Kind::Embedded:
        // Leaves the switch for the return below, which also ends the function for a value outside
        // the listed kinds.
        break;
    }
    return std::make_unique<EmbeddedConnection>(
        EmbeddedOptions{settings.databaseFile, settings.demoStockRows});
}

void verifyDatabaseFile(const BackendSettings& settings) {
    if (settings.kind == BackendSettings::Kind::Embedded) verifyDatabase(settings.databaseFile);
}

}  // namespace db
