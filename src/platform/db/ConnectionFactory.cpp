#include "ConnectionFactory.h"

#include "platform/db/embedded/DatabaseCreator.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/sqlserver/SqlServerConnection.h"

namespace db {

std::optional<BackendSettings::Kind> backendKind(const QString& setting) {
    const QString name = setting.trimmed();
    if (name.compare(QLatin1String("embedded"), Qt::CaseInsensitive) == 0) return BackendSettings::Kind::Embedded;
    if (name.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0) return BackendSettings::Kind::SqlServer;
    return std::nullopt;
}

std::unique_ptr<Connection> createConnection(const BackendSettings& settings) {
    switch (settings.kind) {
    case BackendSettings::Kind::SqlServer:
        return std::make_unique<SqlServerConnection>(SqlServerOptions{settings.odbcDriver});
    case BackendSettings::Kind::Embedded: {
        EmbeddedOptions options{settings.databaseFile, settings.demoStockRows};
        if (settings.createDemoIfMissing) options.whenMissing = EmbeddedOptions::WhenMissing::CreateDemo;
        return std::make_unique<EmbeddedConnection>(std::move(options));
    }
    case BackendSettings::Kind::Unknown:
        break;
    }
    throw DbError(QStringLiteral("Bilinmeyen sunucu türü ayarı \"%1\": embedded ya da sqlserver olmalı").arg(settings.kindSetting));
}

void verifyDatabaseFile(const BackendSettings& settings) {
    if (settings.kind == BackendSettings::Kind::Embedded) verifyDatabase(settings.databaseFile);
}

}  // namespace db
