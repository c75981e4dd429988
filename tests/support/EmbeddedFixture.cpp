#include "EmbeddedFixture.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <stdexcept>

namespace {

// The demo database, built on first use and copied for every fixture.
QString demoTemplate() {
    static QMutex mutex;
    static QTemporaryDir dir;
    static QString path;
    QMutexLocker lock(&mutex);
    if (path.isEmpty()) {
        if (!dir.isValid()) throw std::runtime_error("no temporary folder for the demo database");
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        db::EmbeddedOptions options{file, 0};
        options.whenMissing = db::EmbeddedOptions::WhenMissing::CreateDemo;
        db::EmbeddedConnection c(options);
        c.open(EmbeddedFixture::connectionString(QStringLiteral("template")));
        c.close();  // the last connection leaves no write-ahead log behind
        path = file;
    }
    return path;
}

}  // namespace

QString EmbeddedFixture::connectionString(const QString& applicationName) {
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;"
                          "User ID=sa;Initial Catalog=B2B;Data Source=127.0.0.1,1433;"
                          "Password=x;Application Name=") +
           applicationName;
}

EmbeddedFixture::EmbeddedFixture(const QString& procedureFolder) : m_procedureFolder(procedureFolder) {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for the fixture");
    if (!QFile::copy(demoTemplate(), databasePath()))
        throw std::runtime_error("cannot copy the demo database");
    // QFile::copy carries the template's permissions over, so the owner's write access is set here
    // before the database is opened.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    m_connection = std::make_unique<db::EmbeddedConnection>(
        db::EmbeddedOptions{databasePath(), 0, m_procedureFolder});
    m_connection->open(connectionString());
}

// Members are destroyed in reverse order of declaration, so m_connection goes before m_dir deletes
// the folder that holds its file.
EmbeddedFixture::~EmbeddedFixture() = default;

db::Connection& EmbeddedFixture::connection() { return *m_connection; }

db::EmbeddedConnection& EmbeddedFixture::embedded() { return *m_connection; }

QString EmbeddedFixture::databasePath() const { return m_dir.filePath(QStringLiteral("tesvira.db")); }

QString EmbeddedFixture::folder() const { return m_dir.path(); }

// The caller owns the result and should drop it before the fixture, whose folder holds the file.
std::unique_ptr<db::EmbeddedConnection> EmbeddedFixture::openAnother(
    const QString& applicationName) const {
    auto c = std::make_unique<db::EmbeddedConnection>(
        db::EmbeddedOptions{databasePath(), 0, m_procedureFolder});
    c->open(connectionString(applicationName));
    return c;
}

int EmbeddedFixture::execute(const QString& sql, const db::Params& params) {
    return m_connection->execute(sql, params);
}

db::DataSet EmbeddedFixture::query(const QString& sql, const db::Params& params) {
    return m_connection->query(sql, params);
}
