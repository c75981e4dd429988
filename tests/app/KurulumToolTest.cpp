#include "ScopedLocalFiles.h"
#include "app/LayoutStore.h"
#include "app/SingleInstance.h"
#include "core/errors/HataYakalayici.h"
#include "core/settings/IniFile.h"
#include "core/settings/TProperties.h"
#include "platform/db/embedded/EmbeddedConnection.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_EQ(secret("Baglanti", "Sifre"), "Boru*2026");
}

// Only the demo command makes a database, and never for a backend setting it does not know:
// the installation may be a server's whose settings were damaged.
TEST_F(KurulumTool, DemoMakesTheDatabaseButRefusesAnUnknownBackend) {
    ASSERT_TRUE(IniYaz("Kurulum.ini", "Sunucu", "Tur", "SQL Server"));
    QProcess refused;
    start(refused, {"demo"});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitCode(), 1);
    const QString said = QString::fromUtf8(refused.readAllStandardError());
    EXPECT_TRUE(said.contains("Kurulum.ini Sunucu/Tur = SQL Server")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(files.filePath("tesvira-demo.db")));

    ASSERT_TRUE(IniYaz("Kurulum.ini", "Sunucu", "Tur", "embedded"));
    QProcess demo;
    start(demo, {"demo"});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(files.filePath("tesvira-demo.db")));
}

// In a folder the program did not make (the program folder, TESVIRA_CONFIG_DIR), no other
// user may read what it keeps there: settings, layouts, the lock, the log, the database.
TEST_F(KurulumTool, EveryLocalFileIsTheOwnersOnlyInAFolderTheProgramDidNotMake) {
    ASSERT_TRUE(QFile::setPermissions(files.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                        QFile::ExeOther));
    QProcess demo;
    start(demo, {"demo"});
    ASSERT_TRUE(demo.waitForFinished(60000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().constData();

    const core::TProperties properties;
    app::SingleInstance instance(files.path());
    ASSERT_TRUE(instance.acquire());
    ASSERT_TRUE(core::HataYakalayici::logYaz("frmTest", "DbError", "a line"));
    {
        app::LayoutStore layouts(properties.FCompanyBr);
        layouts.setChecked("chkSes", true);
        layouts.sync();
    }
    ASSERT_TRUE(RegYaz("\\Tesvira\\Deneme", "Ad", "Deger"));
    {
        db::EmbeddedConnection c(db::EmbeddedOptions{properties.Backend.databaseFile, 0});
        c.open("Application Name=test");
        c.execute("UPDATE tb_ayarlar SET PRG_BILGI = 'yazildi'");
        QStringList seen;
        QDirIterator it(files.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            seen << entry.fileName();
            const int mode = entry.permissions().toInt() & 0x7077;
            EXPECT_EQ(mode, entry.isDir() ? 0x7000 : 0x6000) << entry.filePath().toStdString();
        }
        for (const char* name : {"Kurulum.ini", "Ayarlar.ini", "tesvira.lock", "registry.ini", "tesvira-demo.db",
                                 "tesvira-demo.db-wal"})
            EXPECT_TRUE(seen.contains(name)) << name << " in " << seen.join(", ").toStdString();
        EXPECT_TRUE(QFile::exists(core::HataYakalayici::logDosyasi()));
        EXPECT_TRUE(seen.contains(QFileInfo(core::HataYakalayici::logDosyasi()).fileName()));
        EXPECT_TRUE(seen.contains(properties.FCompanyBr + ".yerlesim.ini")) << seen.join(", ").toStdString();
    }
}

#ifdef Q_OS_UNIX
// Reads what the terminal shows until `wanted` appears or nothing more comes.
QByteArray readTerminal(int master, const QByteArray& wanted = {}) {
    QByteArray shown;
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 2000) > 0 && (p.revents & POLLIN)) {
        char buffer[256];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        shown.append(buffer, n);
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
