#include "TestChild.h"
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using app::SingleInstance;

// Run as a child process by the stale-lock test: holds the lock until it is killed.
TESVIRA_TEST_CHILD(holdLock) {
    SingleInstance holder(qEnvironmentVariable("TESVIRA_TEST_LOCK_FOLDER"));
    if (!holder.acquire()) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    QThread::sleep(60);
    return 0;
}

TEST(SingleInstance, SecondStartInTheSameFolderAsksTheFirstToComeForward) {
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    SingleInstance second(dir.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(raised.wait(3000));
    EXPECT_FALSE(second.isRegistered());

    // Another installation folder is another program.
    QTemporaryDir other;
    SingleInstance elsewhere(other.path());
    EXPECT_TRUE(elsewhere.acquire());
}

TEST(SingleInstance, TheNextStartTakesOverWhenTheFirstEnded) {
    QTemporaryDir dir;
    {
        SingleInstance first(dir.path());
        ASSERT_TRUE(first.acquire());
    }
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, StaleLockOfAKilledInstance) {
    QTemporaryDir dir;
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TESVIRA_TEST_LOCK_FOLDER", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), testChildArguments("holdLock"));
    ASSERT_TRUE(holder.waitForStarted(5000));
    QByteArray out;
    for (int i = 0; i < 100 && !out.contains("ready"); ++i) {
        holder.waitForReadyRead(100);
        out += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready")) << out.constData();
    {
        SingleInstance whileAlive(dir.path());
        EXPECT_FALSE(whileAlive.acquire());
    }
    holder.kill();  // no clean-up runs: the lock file stays behind
    holder.waitForFinished(5000);
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.acquire());
}

// Not another instance: the folder cannot hold a lock at all. The user learns where and why.
TEST(SingleInstance, ALockThatCannotBeMadeIsReportedWithItsPathAndReason) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("dosya"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.filePath("dosya/kurulum");  // below a file: nothing can be made there
    SingleInstance instance(folder);
    EXPECT_FALSE(instance.acquire());
    EXPECT_FALSE(instance.isRegistered());
    const QString failure = instance.failure();
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(QDir(folder).filePath("tesvira.lock"))))
        << failure.toStdString();
    // The system's own words, as any file in that place would get them.
    QFile probe(QDir(folder).filePath("x"));
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    EXPECT_TRUE(failure.contains(probe.errorString())) << failure.toStdString() << " / " << probe.errorString().toStdString();
    EXPECT_FALSE(failure.contains("zaten"));

    // A lock held by another instance is no failure.
    QTemporaryDir ok;
    SingleInstance first(ok.path());
    ASSERT_TRUE(first.acquire());
    SingleInstance second(ok.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.failure().isEmpty()) << second.failure().toStdString();
}
