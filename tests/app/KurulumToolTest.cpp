/*
 * Runs the installation tool as a child process and checks its exit code, its error output and the
 * values it leaves in Kurulum.ini. The fixture hands its own folder to the child through an
 * environment variable, and the test process then reads the file back to see what was stored.
 * Secrets come in through a pipe or through a pseudo terminal, where the test also watches that
 * typing stays hidden and that echo returns.
 */
#include "ScopedLocalFiles.h"
#include "core/settings/IniFile.h"
#include "core/settings/TProperties.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// The installation tool, run on the test's own local files folder.
class KurulumTool : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this helper, so callers go on and depend on their own wait
    // for the tool to finish.
    void start(QProcess& tool, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TESVIRA_CONFIG_DIR", files.path());
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(TESVIRA_KURULUM), args);
        ASSERT_TRUE(tool.waitForStarted(10000));
    }
    // The stored text is enciphered, so it is deciphered before comparing; a value that cannot be
    // deciphered comes back as "(none)" and shows in the failure text.
    QString secret(const char* section, const char* key) {
        const core::TProperties p;
        return p.decipher(IniOku("Kurulum.ini", section, key, "")).value_or("(none)");
    }

    ScopedLocalFiles files;
};

TEST_F(KurulumTool, YazRefusesASecretAndPointsToGizli) {
    // The second case spells section and key in other letter cases, so the refusal must not depend
    // on exact spelling.
    for (const QStringList& args : {QStringList{"yaz", "Baglanti", "Sifre", "acik"},
                                    QStringList{"yaz", "baglanti", "KULLANICIADI", "acik"},
                                    QStringList{"yaz", "Mail", "Sifre", "acik"}}) {
        QProcess tool;
        start(tool, args);
        ASSERT_TRUE(tool.waitForFinished(10000));
        EXPECT_EQ(tool.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(tool.readAllStandardError().contains("tesvira-kurulum gizli")) << args.join(' ').toStdString();
        // "-" is the default for an absent key, so getting it back proves that nothing was
        // written.
        EXPECT_EQ(IniOku("Kurulum.ini", args.at(1), args.at(2), "-"), "-");
    }
    QProcess plain;
    start(plain, {"yaz", "Istasyon", "TerminalNo", "3"});
    ASSERT_TRUE(plain.waitForFinished(10000));
    EXPECT_EQ(plain.exitCode(), 0);
    EXPECT_EQ(IniOku("Kurulum.ini", "Istasyon", "TerminalNo", "-"), "3");
}

TEST_F(KurulumTool, GizliReadsPipedInput) {
    QProcess tool;
    start(tool, {"gizli", "Baglanti", "Sifre"});
    tool.write("Boru*2026\n");
    // Closing the channel gives the tool an end of input after the line.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_EQ(secret("Baglanti", "Sifre"), "Boru*2026");
}

#ifdef Q_OS_UNIX
// Reads what the terminal shows until `wanted` appears or nothing more comes.
QByteArray readTerminal(int master, const QByteArray& wanted = {}) {
    QByteArray shown;
    pollfd p{master, POLLIN, 0};
    // The 2 seconds apply to each wait, not to the whole read.
    while (poll(&p, 1, 2000) > 0 && (p.revents & POLLIN)) {
        char buffer[256];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        shown.append(buffer, n);
        // Searches everything collected so far, so text split over two reads is still found.
        if (!wanted.isEmpty() && shown.contains(wanted)) break;
    }
    return shown;
}

TEST_F(KurulumTool, GizliDoesNotShowWhatIsTypedOnATerminal) {
    // O_NOCTTY keeps this terminal from becoming the controlling one of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    termios before{};
    ASSERT_EQ(tcgetattr(master, &before), 0);
    // Echo must be on at first, or finding it off later would prove nothing.
    ASSERT_TRUE(before.c_lflag & ECHO);

    QProcess tool;
    tool.setStandardInputFile(terminal);
    start(tool, {"gizli", "Baglanti", "Sifre"});
    // Typed once the tool is reading (a terminal that never stops showing input gets it too).
    termios now = before;
    // Waits at most 1000 x 10 ms, about 10 seconds, for the tool to switch echo off; typing
    // earlier would show the secret.
    for (int i = 0; i < 1000 && (now.c_lflag & ECHO) && tool.state() == QProcess::Running; ++i) {
        QThread::msleep(10);
        tcgetattr(master, &now);
    }
    // Eleven characters and the newline make 12 bytes.
    ASSERT_EQ(write(master, "Uc*Terminal\n", 12), 12);
    const bool finished = tool.waitForFinished(10000);
    EXPECT_TRUE(finished);
    if (!finished) tool.kill();
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_FALSE(readTerminal(master, "Uc*Terminal").contains("Uc*Terminal"));
    EXPECT_EQ(secret("Baglanti", "Sifre"), "Uc*Terminal");
    // The terminal shows typing again afterwards.
    termios after{};
    ASSERT_EQ(tcgetattr(master, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    close(master);
}
#endif

}  // namespace
