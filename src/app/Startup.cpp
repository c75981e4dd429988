#include "Startup.h"

#include "core/LocalFiles.h"
#include "platform/db/ConnectionFactory.h"

#include <QApplication>
#include <QTextStream>

namespace app {

int run(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesvira"));

    db::BackendSettings backend;
    backend.databaseFile = core::localFilePath(QStringLiteral("tesvira-demo.db"));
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
