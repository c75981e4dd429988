#pragma once

#include "platform/db/embedded/EmbeddedConnection.h"

#include <QTemporaryDir>
#include <memory>

// A fresh embedded server for one test: a copy of the demo database (built once per test
// program) in a temporary folder, with an open connection. Tests add the rows they need.
class EmbeddedFixture {
public:
    // The connection string the fixture opens with (application name "test").
    static QString connectionString(const QString& applicationName = QStringLiteral("test"));

    // `procedureFolder` empty = the built-in procedures.
    explicit EmbeddedFixture(const QString& procedureFolder = {});
    ~EmbeddedFixture();
    EmbeddedFixture(const EmbeddedFixture&) = delete;
    EmbeddedFixture& operator=(const EmbeddedFixture&) = delete;

    db::Connection& connection();
    db::EmbeddedConnection& embedded();
    QString databasePath() const;
    QString folder() const;

    // Another connection to the same file, opened (as a banner thread would have).
    std::unique_ptr<db::EmbeddedConnection> openAnother(
        const QString& applicationName = QStringLiteral("banner")) const;

    int execute(const QString& sql, const db::Params& params = {});
    db::DataSet query(const QString& sql, const db::Params& params = {});

private:
    QTemporaryDir m_dir;
    QString m_procedureFolder;
    std::unique_ptr<db::EmbeddedConnection> m_connection;
};
