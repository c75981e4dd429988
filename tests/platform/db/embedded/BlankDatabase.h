#pragma once

#include "EmbeddedFixture.h"
#include "platform/db/embedded/EmbeddedConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// An embedded server on an empty database, for tests of the backend itself: the tables a
// test needs are its own, whatever the demo content holds. An empty file is a database
// with no tables, so nothing is created from the resources.
class BlankDatabase : public ::testing::Test {
protected:
    BlankDatabase() : connection(createAndOpen()) {}

    std::unique_ptr<db::EmbeddedConnection> createAndOpen() const {
        QFile f(path());
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot create the database file");
        f.close();
        return open();
    }

    QString path() const { return dir.filePath(QStringLiteral("blank.db")); }

    std::unique_ptr<db::EmbeddedConnection> open(const QString& applicationName = QStringLiteral("test"),
                                                 const QString& procedures = {}) const {
        auto opened = std::make_unique<db::EmbeddedConnection>(db::EmbeddedOptions{path(), 0, procedures});
        opened->open(EmbeddedFixture::connectionString(applicationName));
        return opened;
    }

    QTemporaryDir dir;  // before the connection, which the constructor opens in it
    std::unique_ptr<db::EmbeddedConnection> connection;
    db::Connection& c = *connection;
};
