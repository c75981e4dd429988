#include "ScopedLocalFiles.h"
#include "core/settings/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Owner, group and others, without the "user" bits Qt adds for the current user.
int modeOf(const QString& path) { return QFileInfo(path).permissions().toInt() & 0x7077; }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two program folders and the per-user folder they fall back to.
class PerUserFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(root.filePath("prog/a")));
        ASSERT_TRUE(QDir().mkpath(root.filePath("prog/b")));
        ASSERT_TRUE(QDir().mkpath(legacy()));
    }
    QString programA() const { return root.filePath("prog/a"); }
    QString programB() const { return root.filePath("prog/b"); }
    QString base() const { return root.filePath("config/Tesvira"); }
    QString legacy() const { return root.filePath("config/Tesvira/Tesvira"); }
    QString forA() const { return core::perUserFilesDir(base(), programA(), {legacy()}); }

    QTemporaryDir root;
};

TEST_F(PerUserFiles, EachProgramFolderHasItsOwnOwnerOnlyFolder) {
    const QString a = forA();
    const QString b = core::perUserFilesDir(base(), programB(), {legacy()});
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(base() + "/"));
    EXPECT_TRUE(QFileInfo(a).isDir());
    EXPECT_EQ(modeOf(a), 0x7000);
    // Another spelling of the same program folder is the same installation.
    EXPECT_EQ(core::perUserFilesDir(base(), programA() + "/../a/.", {legacy()}), a);
    ASSERT_TRUE(QFile::link(programA(), root.filePath("prog/link")));
    EXPECT_EQ(core::perUserFilesDir(base(), root.filePath("prog/link"), {legacy()}), a);
}

TEST_F(PerUserFiles, SettingsOfTheSharedFolderOfEarlierVersionsAreCopiedOnce) {
    writeFile(legacy() + "/Kurulum.ini", "[Anahtar]\nProgramKey=abc\n");
    writeFile(legacy() + "/Ayarlar.ini", "[Giris]\nbayi_kodu=120.001\n");
    writeFile(legacy() + "/tesvira.lock", "12345\n");
    const QString a = forA();
    EXPECT_EQ(readFile(a + "/Kurulum.ini"), "[Anahtar]\nProgramKey=abc\n");
    EXPECT_EQ(readFile(a + "/Ayarlar.ini"), "[Giris]\nbayi_kodu=120.001\n");
    EXPECT_EQ(modeOf(a + "/Kurulum.ini"), 0x6000);
    EXPECT_FALSE(QFileInfo::exists(a + "/tesvira.lock"));
    // The old folder stays as it was, for any other installation that used it.
    EXPECT_TRUE(QFileInfo::exists(legacy() + "/Kurulum.ini"));
    EXPECT_EQ(QDir(base()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);  // legacy + a

    // Once the installation has its folder, the old one is not read again.
    writeFile(a + "/Ayarlar.ini", "[Giris]\nbayi_kodu=P01\n");
    writeFile(legacy() + "/Ayarlar.ini", "[Giris]\nbayi_kodu=baska\n");
    EXPECT_EQ(forA(), a);
    EXPECT_EQ(readFile(a + "/Ayarlar.ini"), "[Giris]\nbayi_kodu=P01\n");
}

TEST_F(PerUserFiles, AnOldFolderWithoutSettingsIsNotCopied) {
    writeFile(legacy() + "/tesvira.log", "eski\n");
    const QString a = forA();
    EXPECT_TRUE(QDir(a).isEmpty());
}

TEST(LocalFilesDir, AFolderMadeForTheSettingsIsTheOwnersOnly) {
    ScopedLocalFiles files;  // puts the previous setting back at the end
    const QString made = files.filePath("yeni/istasyon");
    qputenv("TESVIRA_CONFIG_DIR", made.toUtf8());
    EXPECT_EQ(core::localFilesDir(), made);
    EXPECT_EQ(modeOf(made), 0x7000);
    // A folder that already existed is left as it is.
    qputenv("TESVIRA_CONFIG_DIR", files.path().toUtf8());
    const int before = modeOf(files.path());
    EXPECT_EQ(core::localFilesDir(), files.path());
    EXPECT_EQ(modeOf(files.path()), before);
}

}  // namespace
