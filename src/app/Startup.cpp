#include "Startup.h"

#include "platform/db/ConnectionFactory.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

namespace app {

namespace {

// Local files of the installation live in TESVIRA_CONFIG_DIR when it is set.
QString configDir() {
    const QString env = qEnvironmentVariable("TESVIRA_CONFIG_DIR");
    if (!env.isEmpty()) return env;
    return QCoreApplication::applicationDirPath();
}

}  // namespace

int run(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesvira"));

    const QString dir = configDir();
    QDir().mkpath(dir);
    db::BackendSettings backend;
    backend.databaseFile = QDir(dir).filePath(QStringLiteral("tesvira-demo.db"));
    QTextStream(stdout) << "Veritabanı: " << backend.databaseFile << Qt::endl;
    try {
        auto connection = db::createConnection(backend);
        connection->open(QStringLiteral("Application Name=tesvira"));
    } catch (const db::DbError& e) {
        QTextStream(stderr) << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}

}  // namespace app
