#include "TestChild.h"
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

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

#ifdef Q_OS_UNIX
// Run as a child process: starts where no file may grow, as on a full disk (writes fail
// with the system's "file too large" instead of "no space left").
TESVIRA_TEST_CHILD(startWhereNothingCanBeWritten) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 4;
    SingleInstance instance(qEnvironmentVariable("TESVIRA_TEST_LOCK_FOLDER"));
    const bool acquired = instance.acquire();
    std::printf("%s\n", instance.failure().toUtf8().constData());
    std::fflush(stdout);
    return acquired ? 0 : instance.failure().isEmpty() ? 2 : 3;
}
#endif

namespace {

QProcessEnvironment childEnvironment(const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TESVIRA_TEST_LOCK_FOLDER", folder);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Leaves the lock of a killed instance in the folder: no clean-up ran.
void leaveStaleLock(const QString& folder) {
    QProcess holder;
    holder.setProcessEnvironment(childEnvironment(folder));
    holder.start(QCoreApplication::applicationFilePath(), testChildArguments("holdLock"));
    ASSERT_TRUE(holder.waitForStarted(5000));
    QByteArray out;
    for (int i = 0; i < 100 && !out.contains("ready"); ++i) {
        holder.waitForReadyRead(100);
        out += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready")) << out.constData();
    {
        SingleInstance whileAlive(folder);
        EXPECT_FALSE(whileAlive.acquire());
        EXPECT_TRUE(whileAlive.failure().isEmpty()) << whileAlive.failure().toStdString();
    }
    holder.kill();
    holder.waitForFinished(5000);
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath("tesvira.lock")));
}

}  // namespace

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
    leaveStaleLock(dir.path());
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.acquire());
    // The lock names this process and machine: its owner's only.
    EXPECT_EQ(QFileInfo(dir.filePath("tesvira.lock")).permissions().toInt() & 0x7077, 0x6000);
}

#ifdef Q_OS_UNIX
// A stale lock is taken over by writing beside it. Where nothing can be written (a full
// disk) the lock stays, and the user learns that, not that the program already runs.
TEST(SingleInstance, AStaleLockThatCannotBeTakenOverForWantOfSpaceIsNoRunningInstance) {
    QTemporaryDir dir;
    leaveStaleLock(dir.path());
    QProcess start;
    start.setProcessEnvironment(childEnvironment(dir.path()));
    start.start(QCoreApplication::applicationFilePath(), testChildArguments("startWhereNothingCanBeWritten"));
    ASSERT_TRUE(start.waitForFinished(20000));
    const QString failure = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
    EXPECT_EQ(start.exitCode(), 3) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(dir.path()) + " klasöründe")) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QString::fromStdString(std::generic_category().message(EFBIG))))
        << failure.toStdString();
    EXPECT_FALSE(failure.contains("zaten")) << failure.toStdString();
    // With room again the stale lock is taken over.
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.acquire());
}
#endif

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
