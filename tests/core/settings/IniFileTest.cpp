/*
 * Tests reading and writing of INI files and of the registry substitute, in a temporary local
 * folder. Files are written as raw bytes and compared byte for byte after IniYaz, because
 * encoding, line ends and foreign lines have to survive a write. Reads go through IniOku, which
 * gives the default for a missing key and records a warning when a file cannot be read. Failed
 * writes must return false and leave the folder as it was, which the tests check by listing it.
 */
#include "RecordingPrompter.h"
#include "ScopedLocalFiles.h"
#include "core/messages/Messages.h"
#include "core/util/Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// A fresh local files folder and a prompter that records the messages.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The recorder replaces the message windows, which would otherwise wait for a user;
        // TearDown removes it because the setting outlives the fixture.
        core::setPrompter(&prompter);
    }
    void TearDown() override { core::setPrompter(nullptr); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Raw bytes, with no text mode, so that CRLF and the encoding reach the disk exactly as
    // written in the test.
    void writeRaw(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readRaw(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Lists files and folders alike, so a temporary file left by a write would show up too.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

    ScopedLocalFiles dir;
    RecordingPrompter prompter;
};

TEST_F(IniFileTest, ReadsWindowsStyleFilesWithoutCaringForCase) {
    // One file with many traits: a byte order mark, spaces around key and value, a quoted value, a
    // commented key, an empty value and a value containing "=" and ";".
    writeRaw("Ayarlar.ini",
             "\xEF\xBB\xBF; yerel ayarlar\r\n"
             "[Connect]\r\n"
             "  Server = 10.0.0.5,1433 \r\n"
             "Database=\"B2B Demo\"\r\n"
             ";User=gizli\r\n"
             "Bos=\r\n"
             "Yol=C:\\Program Files\\x=y;z\r\n"
             "[Giris]\r\n"
             "Kullanici=Ayşe\r\n"
             "Server=yanlis\r\n");
    EXPECT_EQ(IniOku("Ayarlar.ini", "connect", "SERVER", "-"), "10.0.0.5,1433");
    EXPECT_EQ(IniOku("Ayarlar.ini", "Connect", "database", "-"), "B2B Demo");
    // A commented key counts as missing and gives the default, while "Bos=" is present and gives
    // an empty text.
    EXPECT_EQ(IniOku("Ayarlar.ini", "Connect", "User", "-"), "-");
    EXPECT_EQ(IniOku("Ayarlar.ini", "Connect", "Bos", "-"), "");
    // Only the first "=" separates key and value, and a ";" inside a value does not start a
    // comment.
    EXPECT_EQ(IniOku("Ayarlar.ini", "Connect", "Yol", "-"), "C:\\Program Files\\x=y;z");
    EXPECT_EQ(IniOku("Ayarlar.ini", "GIRIS", "kullanici", "-"), QString::fromUtf8("Ayşe"));
    EXPECT_EQ(IniOku("Ayarlar.ini", "Yok", "Server", "def"), "def");
    // A full path works like a bare name, and the "Server" of this section is kept apart from the
    // one in Connect.
    EXPECT_EQ(IniOku(path("Ayarlar.ini"), "Giris", "Server", "-"), "yanlis");
    EXPECT_EQ(IniOku("Yok.ini", "Connect", "Server", "def"), "def");
    EXPECT_TRUE(prompter.log.isEmpty());
}

TEST_F(IniFileTest, AnUnreadableFileWarnsAndGivesTheDefault) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ayarlar.ini"));  // exists, but cannot be read as a file
    EXPECT_EQ(IniOku("Ayarlar.ini", "Connect", "Server", "def"), "def");
    EXPECT_EQ(prompter.log, QStringList{QString::fromUtf8("2:Ini dosyadan okunamadı")});
}

TEST_F(IniFileTest, WritesInPlaceAndKeepsTheRestOfTheFile) {
    writeRaw("a.ini",
             "\xEF\xBB\xBF[Connect]\r\n"
             "; yorum\r\n"
             "server=eski\r\n"
             "Database=B2B\r\n"
             "\r\n"
             "[Giris]\r\n"
             "Kullanici=120.001\r\n");
    // The key is found regardless of case and keeps its spelling in the file: "server=eski"
    // becomes "server=yeni".
    ASSERT_TRUE(IniYaz("a.ini", "CONNECT", "Server", "yeni"));
    // A new key goes after the last key of its section, before the blank line that separates it
    // from the next one.
    ASSERT_TRUE(IniYaz("a.ini", "Connect", "Port", "1433"));
    ASSERT_TRUE(IniYaz("a.ini", "Yeni Bolum", "Anahtar", QString::fromUtf8("değer = 1")));
    // A new section is set off by a blank line. The expected text is split after "\x9F" because a
    // hex escape would otherwise swallow the "e" that follows.
    EXPECT_EQ(readRaw("a.ini"),
              QByteArray("\xEF\xBB\xBF[Connect]\r\n"
                         "; yorum\r\n"
                         "server=yeni\r\n"
                         "Database=B2B\r\n"
                         "Port=1433\r\n"
                         "\r\n"
                         "[Giris]\r\n"
                         "Kullanici=120.001\r\n"
                         "\r\n"
                         "[Yeni Bolum]\r\n"
                         "Anahtar=de\xC4\x9F" "er = 1\r\n"));
    EXPECT_EQ(IniOku("a.ini", "yeni bolum", "anahtar", "-"), QString::fromUtf8("değer = 1"));
    EXPECT_EQ(entries(), QStringList{"a.ini"});
}

// Other programs of the installation keep their keys of the same files in the Turkish
// code page; a login must not turn them into something else.
TEST_F(IniFileTest, KeepsEveryOtherLineAndTheFilesEncodingAndLineEndings) {
    // Each case gives the bytes before, one write and the bytes after. In the first, "Işık" must
    // become I, FE, FD, k, because the file's other bytes are code page 1254; in the UTF-8 cases
    // "ğ" becomes C4 9F. An added line takes the file's line ending, and a last line without one
    // gets it only when something follows.
    const struct {
        const char* name;
        QByteArray before;
        QString section, key, value;
        QByteArray after;
    } cases[] = {
        {"code page 1254 stays code page 1254, CRLF",
         "[Connect]\r\nNot=Ay\xFE" "e \xD0\xFCl \x80\r\n[Giris]\r\nbayi_kodu=eski\r\n",
         "Giris", "bayi_kodu", QString::fromUtf8("Işık"),
         "[Connect]\r\nNot=Ay\xFE" "e \xD0\xFCl \x80\r\n[Giris]\r\nbayi_kodu=I\xFE\xFDk\r\n"},
        {"code page 1254, new key in a new section, LF",
         "[Connect]\nNot=\xDE\xDD\n", "Giris", "local", "-1",
         "[Connect]\nNot=\xDE\xDD\n\n[Giris]\nlocal=-1\n"},
        {"UTF-8 without a BOM stays UTF-8",
         "[Connect]\nNot=Ay\xC5\x9F" "e\n", "Connect", "Not2", QString::fromUtf8("ğ"),
         "[Connect]\nNot=Ay\xC5\x9F" "e\nNot2=\xC4\x9F\n"},
        {"a BOM means UTF-8",
         "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", QString::fromUtf8("ş"), "\xEF\xBB\xBF[S]\r\nK=\xC5\x9F\r\n"},
        {"mixed endings and odd spacing of the other lines stay",
         "[S]\r\n  A = 1 \nK=eski\r\n;  yorum\n", "S", "K", "yeni", "[S]\r\n  A = 1 \nK=yeni\r\n;  yorum\n"},
        {"a last line without a line break stays so",
         "[S]\nK=eski\nA=1", "S", "K", "yeni", "[S]\nK=yeni\nA=1"},
        {"a key added after a last line without a line break",
         "[S]\r\nA=1", "S", "K", "2", "[S]\r\nA=1\r\nK=2\r\n"},
    };
    for (const auto& c : cases) {
        writeRaw("Ayarlar.ini", c.before);
        ASSERT_TRUE(IniYaz("Ayarlar.ini", c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(readRaw("Ayarlar.ini"), c.after) << c.name;
        // Reading back shows that IniOku picks the same encoding that IniYaz wrote.
        EXPECT_EQ(IniOku("Ayarlar.ini", c.section, c.key, "-"), c.value) << c.name;
    }
}

TEST_F(IniFileTest, ReadsCodePage1254Files) {
    writeRaw("Kurulum.ini", "[Kurum]\r\nFirmaUnvan=Tesvira Otomotiv A.\xDE. \xDD\xE7 Ticaret \x80\r\n");
    // The bytes are not valid UTF-8, so they are read as code page 1254: DE is "Ş", DD is "İ", E7
    // is "ç" and 80 is "€".
    EXPECT_EQ(IniOku("Kurulum.ini", "Kurum", "FirmaUnvan", "-"), QString::fromUtf8("Tesvira Otomotiv A.Ş. İç Ticaret €"));
}

TEST_F(IniFileTest, AValueTheCodePageCannotHoldIsRefusedNotMangled) {
    // A lone FE cannot occur in UTF-8, which makes this a code page 1254 file; "✓" has no place
    // there, so the write must fail and leave the bytes alone.
    const QByteArray before = "[Giris]\r\nNot=\xFE\r\n";
    writeRaw("Ayarlar.ini", before);
    EXPECT_FALSE(IniYaz("Ayarlar.ini", "Giris", "bayi_kodu", QString::fromUtf8("a✓")));
    EXPECT_EQ(readRaw("Ayarlar.ini"), before);
}

TEST_F(IniFileTest, AnUnreadableFileIsToldOncePerRun) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Kurulum.ini"));
    // Four reads of the same file give four defaults but a single warning.
    for (const char* key : {"Tur", "VeritabaniDosyasi", "KullaniciAdi", "Sifre"})
        EXPECT_EQ(IniOku("Kurulum.ini", "Sunucu", key, "def"), "def");
    EXPECT_EQ(prompter.log, QStringList{QString::fromUtf8("2:Ini dosyadan okunamadı")});
    // Another unreadable file is told about on its own.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ayarlar.ini"));
    IniOku("Ayarlar.ini", "Connect", "Host", "");
    IniOku("Ayarlar.ini", "Connect", "Port", "");
    EXPECT_EQ(prompter.log.size(), 2);
}

// Owner, group and others, without the "user" bits Qt adds for the current user.
int modeOf(const QString& file) { return QFileInfo(file).permissions().toInt() & 0x7077; }
// Read (0x4000) plus write (0x2000) for the owner, and nothing for group or others.
constexpr int kOwnerReadWrite = 0x6000;

TEST_F(IniFileTest, WrittenFilesAreTheOwnersOnly) {
    ASSERT_TRUE(IniYaz("Ayarlar.ini", "Connect", "Host", "x"));
    EXPECT_EQ(modeOf(path("Ayarlar.ini")), kOwnerReadWrite);
    // A file another program left readable to all is closed at its next write.
    writeRaw("Kurulum.ini", "[Anahtar]\nProgramKey=abc\n");
    QFile::setPermissions(path("Kurulum.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                   QFile::ReadOther);
    ASSERT_TRUE(IniYaz("Kurulum.ini", "Sunucu", "Tur", "embedded"));
    EXPECT_EQ(modeOf(path("Kurulum.ini")), kOwnerReadWrite);
}

TEST_F(IniFileTest, CreatesAMissingFileInTheLocalFilesFolder) {
    ASSERT_TRUE(IniYaz("Yeni.ini", "Giris", "Kullanici", "120.001"));
    EXPECT_TRUE(QFile::exists(path("Yeni.ini")));
    EXPECT_EQ(IniOku("Yeni.ini", "giris", "KULLANICI", "-"), "120.001");
}

TEST_F(IniFileTest, AFailedWriteReturnsFalseAndLeavesNothingBehind) {
    // "dosya" is a plain file, so a path that uses it as a folder cannot be created.
    writeRaw("dosya", "not a folder");
    EXPECT_FALSE(IniYaz(path("dosya/a.ini"), "S", "K", "V"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("klasor.ini"));
    EXPECT_FALSE(IniYaz("klasor.ini", "S", "K", "V"));
    // Texts that would break the file's lines are refused.
    EXPECT_FALSE(IniYaz("b.ini", "S", "K", "iki\nsatir"));
    // An "=" in the key would move the split between key and value, and a "]" would end the
    // section name early.
    EXPECT_FALSE(IniYaz("b.ini", "S", "K=L", "V"));
    EXPECT_FALSE(IniYaz("b.ini", "S]", "K", "V"));
    EXPECT_FALSE(IniYaz("b.ini", "", "K", "V"));
    // Neither b.ini nor a temporary file may remain after the refused writes.
    EXPECT_EQ(entries(), (QStringList{"dosya", "klasor.ini"}));
    // A failed write is told through the return value alone, without a message to the user.
    EXPECT_TRUE(prompter.log.isEmpty());
}

TEST_F(IniFileTest, AReadOnlyFileOrFolderIsNotWritten) {
    writeRaw("ro.ini", "[S]\nK=eski\n");
    QFile::setPermissions(path("ro.ini"), QFile::ReadOwner);  // refused even when run as root
    EXPECT_FALSE(IniYaz("ro.ini", "S", "K", "yeni"));
    EXPECT_EQ(readRaw("ro.ini"), "[S]\nK=eski\n");
#ifndef Q_OS_WIN
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(IniYaz("yeni.ini", "S", "K", "V"));
    // The folder gets its write permission back, so that it can be removed at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    EXPECT_EQ(entries(), QStringList{"ro.ini"});
}

TEST_F(IniFileTest, RegYazWritesUnderSoftwareInTheSettingsStore) {
    // The key starts with a backslash, and the second write below also ends it with one; both must
    // lead to the same place.
    const QString key = "\\Microsoft\\MSSQLServer\\Client\\ConnectTo";
    ASSERT_TRUE(RegYaz(key, "TESVIRA", "DBMSSOCN,10.0.0.5,1433"));
    ASSERT_TRUE(RegYaz(key + "\\", "YEDEK", "DBMSSOCN,10.0.0.6"));
    // The file is opened separately to see what was really stored: the key lies below SOFTWARE,
    // and each backslash has become a level in the settings path.
    QSettings store(path("registry.ini"), QSettings::IniFormat);
    EXPECT_EQ(store.value("SOFTWARE/Microsoft/MSSQLServer/Client/ConnectTo/TESVIRA").toString(),
              "DBMSSOCN,10.0.0.5,1433");
    EXPECT_EQ(store.value("SOFTWARE/Microsoft/MSSQLServer/Client/ConnectTo/YEDEK").toString(),
              "DBMSSOCN,10.0.0.6");
    // An empty name and a name with a backslash are refused; the latter would be taken as a
    // further level of the key.
    EXPECT_FALSE(RegYaz(key, "", "x"));
    EXPECT_FALSE(RegYaz(key, "a\\b", "x"));
}

TEST_F(IniFileTest, RegYazFailsWhenTheStoreCannotBeWritten) {
    // A folder in place of the store file makes the write fail, and RegYaz has to report it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("registry.ini"));
    EXPECT_FALSE(RegYaz("\\Tesvira", "Ad", "Deger"));
}

}  // namespace
