#pragma once

#include "EmbeddedFixture.h"
#include "platform/db/embedded/EmbeddedConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// An embedded server on an empty database, for tests of the backend itself: the tables a
// test needs are its own, whatever the demo content holds. Nothing is created from the
// resources.
class BlankDatabase : public ::testing::Test {
protected:
    BlankDatabase() : connection(open()) {}

    QString path() const { return dir.filePath(QStringLiteral("blank.db")); }

    std::unique_ptr<db::EmbeddedConnection> open(const QString& applicationName = QStringLiteral("test"),
                                                 const QString& procedures = {}) const {
        db::EmbeddedOptions options{path(), 0, procedures};
        options.whenMissing = db::EmbeddedOptions::WhenMissing::CreateEmpty;
        auto opened = std::make_unique<db::EmbeddedConnection>(options);
        opened->open(EmbeddedFixture::connectionString(applicationName));
        return opened;
    }

    QTemporaryDir dir;  // before the connection, which the constructor opens in it
    std::unique_ptr<db::EmbeddedConnection> connection;
    db::Connection& c = *connection;
};
