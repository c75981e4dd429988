#include "EmbeddedFixture.h"
#include "ScopedLocalFiles.h"
#include "core/AppVersion.h"
#include "core/settings/IniFile.h"
#include "core/settings/Kurulum.h"
#include "core/settings/LocalFiles.h"
#include "platform/crypto/SecretBox.h"
#include "core/settings/TProperties.h"
#include "core/util/Utils.h"
#include "platform/db/DbError.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using core::TProperties;

namespace {

// A file that cannot be opened gives an empty text, in which nothing is found. The callers
// therefore also read a value back through TProperties, which fails if the file was not written.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(AyarYukle, BannerRepetitionsAreAtLeastOneHundred) {
    ScopedLocalFiles folder;
    EmbeddedFixture server;
    // 100 is a lower bound and not a fixed value: 0, 50 and null are raised to it, while 250
    // passes unchanged.
    const QList<std::pair<QVariant, int>> cases = {{0, 100}, {50, 100}, {QVariant(), 100}, {250, 250}};
    for (const auto& [stored, expected] : cases) {
        server.execute("UPDATE tb_ayarlar SET BANNER_TEKRAR=:V", {{"V", stored}});
        // A new object for each case, so that no count of the previous case can answer for this
        // one.
        TProperties p;
        p.AyarYukle(server.connection());
        EXPECT_EQ(p.BannerLeftTekrar, expected) << stored.toString().toStdString();
        EXPECT_EQ(p.BannerRightTekrar, expected);
        EXPECT_EQ(p.FootherTekrar, expected);
    }
}

TEST(AyarYukle, OnlyTheExactTextEIsOn) {
    ScopedLocalFiles folder;
    EmbeddedFixture server;
    // "e" rules out a comparison that ignores case, and "Evet" one that looks only at the first
    // letter.
    const QList<std::pair<QVariant, bool>> cases = {
        {"E", true}, {"e", false}, {"Evet", false}, {"H", false}, {QVariant(), false}};
    for (const auto& [stored, expected] : cases) {
        // The one parameter :V fills both columns, so each case tests both flags.
        server.execute("UPDATE tb_ayarlar SET SERIOTOGELSIN=:V, USTBANNER=:V", {{"V", stored}});
        TProperties p;
        p.AyarYukle(server.connection());
        EXPECT_EQ(p.SeriOtomatik, expected) << stored.toString().toStdString();
        EXPECT_EQ(p.UstBanner, expected);
    }
}

TEST(AyarYukle, NullColourResetsTheStyleToItsDefault) {
    ScopedLocalFiles folder;
    EmbeddedFixture server;
    TProperties p;
    // Red sits in the lowest byte of the stored number, so 255 gives QColor(255, 0, 0); read as
    // 0xRRGGBB it would be blue.
    server.execute("UPDATE tb_ayarlar SET RENK1=255, RENK2=NULL");  // 0x0000FF is red
    p.AyarYukle(server.connection());
    ASSERT_TRUE(p.StyleRenk1.has_value());
    EXPECT_EQ(*p.StyleRenk1, QColor(255, 0, 0));
    EXPECT_FALSE(p.StyleRenk2.has_value());
    // The same object is loaded again while StyleRenk1 still holds red, so a null has to clear the
    // value and not merely skip it.
    server.execute("UPDATE tb_ayarlar SET RENK1=NULL");
    p.AyarYukle(server.connection());
    EXPECT_FALSE(p.StyleRenk1.has_value());
}

TEST(AyarYukle, BranchesComeFromTheSettingsRowUnlessSeveralAreAllowed) {
    ScopedLocalFiles folder;
    EmbeddedFixture server;
    TProperties p;
    server.execute("UPDATE tb_ayarlar SET IS_COKLUSUBE=0");
    p.AyarYukle(server.connection());
    EXPECT_FALSE(p.IsCokluSube);
    ASSERT_EQ(p.Subeler.size(), 1);
    EXPECT_EQ(p.Subeler[0].caption, "Merkez Depo");
    EXPECT_EQ(p.Subeler[0].value, "110");
    EXPECT_EQ(p.Subeler[0].depoKodu, 10);

    // The flag alone turns the one branch of the settings row into the full list; the expected 3
    // depends on the fixture's data.
    server.execute("UPDATE tb_ayarlar SET IS_COKLUSUBE=1");
    p.AyarYukle(server.connection());
    EXPECT_TRUE(p.IsCokluSube);
    EXPECT_EQ(p.Subeler.size(), 3);
}

TEST(AyarYukle, ReadsTheDemoRowAndLeavesEverythingOffWithoutOne) {
    ScopedLocalFiles folder;
    EmbeddedFixture server;
    TProperties p;
    p.AyarYukle(server.connection());
    // The demo database must always match the program it ships with.
    EXPECT_EQ(p.Versiyon, core::programVersion());
    EXPECT_TRUE(p.KatalogButonVisible);
    EXPECT_EQ(p.Company, "Tesvira B2B Sipariş Sistemi");
    EXPECT_EQ(p.YaziHizi, 120);
    EXPECT_DOUBLE_EQ(p.KargoLimitTutar, 2500);
    EXPECT_TRUE(p.MusteriIsimVisible);

    // A missing row is not the same as a row of nulls: the banner count stays 0 here, whereas a
    // null column is raised to 100.
    server.execute("DELETE FROM tb_ayarlar");
    TProperties empty;
    empty.AyarYukle(server.connection());
    EXPECT_TRUE(empty.Versiyon.isEmpty());
    EXPECT_FALSE(empty.KatalogButonVisible);
    EXPECT_EQ(empty.BannerLeftTekrar, 0);
    EXPECT_TRUE(empty.Subeler.isEmpty());
}

TEST(AyarYukle, DecodesTheErpPasswordOnlyOnRequest) {
    ScopedLocalFiles folder;
    EmbeddedFixture server;
    // Kodla produces the stored form. Loading keeps that form in vtPasswordEncoded, and
    // vtPassword() turns it back when called.
    server.execute("UPDATE tb_ayarlar SET VTSUNUCU_PASSWORD=:P", {{"P", Kodla("Gizli*123")}});
    TProperties p;
    p.AyarYukle(server.connection());
    EXPECT_NE(p.vtPasswordEncoded, "Gizli*123");
    EXPECT_EQ(p.vtPassword(), "Gizli*123");
}

TEST(AyarlarIni, HostAndPortAreReadEncipheredFromTheConnectSection) {
    ScopedLocalFiles folder;
    // Has to run before p is constructed, because p enciphers and deciphers with the
    // installation's key.
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Musteri));
    TProperties p;
    ASSERT_TRUE(IniYaz("Ayarlar.ini", "Connect", "Host", p.encipher("10.1.2.3")));
    ASSERT_TRUE(IniYaz("Ayarlar.ini", "Connect", "Host_Local", p.encipher("192.168.0.10")));
    ASSERT_TRUE(IniYaz("Ayarlar.ini", "Connect", "Port", p.encipher("14330")));
    // p existed before these values were written, so the getters cannot rely on what was in the
    // file at construction.
    EXPECT_EQ(p.GetHostName(), "10.1.2.3");
    EXPECT_EQ(p.GetPort(), 14330);
    // The switch moves GetHostName from the key Host to Host_Local without a reload.
    p.SetLocalConnection(true);
    EXPECT_EQ(p.GetHostName(), "192.168.0.10");
    // Nothing of it is readable in the file.
    const QString text = readAll(folder.filePath("Ayarlar.ini"));
    EXPECT_FALSE(text.contains("10.1.2.3"));
    EXPECT_FALSE(text.contains("14330"));

    // Without a stored port the installation's default answers.
    QFile::remove(folder.filePath("Ayarlar.ini"));
    TProperties fresh;
    EXPECT_EQ(fresh.GetPort(), 1433);
    // Only Ayarlar.ini was removed. The port falls back to the default, but the host has none to
    // fall back to and is empty.
    EXPECT_EQ(fresh.GetHostName(), "");
}

TEST(Kurulum, CredentialsRestEncipheredUnderTheInstallationKey) {
    ScopedLocalFiles folder;
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Plasiyer));
    const QString kurulum = readAll(folder.filePath("Kurulum.ini"));
    // The equals sign limits the search to the start of a value; three letters alone could turn up
    // in other text by chance.
    EXPECT_FALSE(kurulum.contains("=b2b"));
    EXPECT_FALSE(kurulum.contains("TESVIRA"));
    TProperties p;
    EXPECT_EQ(p.userName(), "b2b");
    EXPECT_EQ(p.database(), "TESVIRA");
    EXPECT_EQ(p.GirisModu, 0);
    EXPECT_EQ(p.TerminalNo, 1);
    // The first password is kept as a digest, so it is compared with the digest of the expected
    // text and never deciphered.
    EXPECT_EQ(p.IlkSifreOzet, SifreOzet("ilk2026"));
    // Another installation's key opens none of it.
    crypto::SecretBox other(core::newKeyMaterial());
    // FUserName holds the cipher text. A wrong key and a malformed text both end in an empty
    // optional, not in garbled characters.
    EXPECT_FALSE(other.decipher(p.FUserName).has_value());
    EXPECT_FALSE(p.decipher("not a cipher text").has_value());
    // A second preparation keeps the key and the secrets; only the workstation changes.
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Musteri));
    // p keeps the state from before the second preparation, and the new object reads the files as
    // they are now.
    TProperties again;
    EXPECT_EQ(again.FProgramKey, p.FProgramKey);
    EXPECT_EQ(again.userName(), "b2b");
    EXPECT_EQ(again.GirisModu, 1);
}

// The demo's e-document links go to the demo page server; a demo folder made without the
// setting gets it, one that names another viewer keeps it.
TEST(Kurulum, TheDemoPointsTheEDocumentViewerAtTheDemoPageServer) {
    ScopedLocalFiles folder;
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Musteri));
    EXPECT_EQ(TProperties().EBelgeUrl, "http://127.0.0.1:8765/");
    ASSERT_TRUE(IniYaz("Kurulum.ini", "Kurum", "EBelgeUrl", ""));
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Plasiyer));
    EXPECT_EQ(TProperties().EBelgeUrl, "http://127.0.0.1:8765/");
    ASSERT_TRUE(IniYaz("Kurulum.ini", "Kurum", "EBelgeUrl", "https://ebelge.firma.example/"));
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Ofis));
    EXPECT_EQ(TProperties().EBelgeUrl, "https://ebelge.firma.example/");
}

TEST(Kurulum, TheLoginModeMustBeZeroOrOne) {
    // A mode that is not set is accepted and blanks around the digit are ignored. "1x" shows that
    // the whole text has to be a number.
    const struct {
        const char* stored;  // nullptr: not set
        bool refused;
    } cases[] = {{"0", false}, {"1", false}, {nullptr, false}, {" 1 ", false},
                 {"2", true},  {"-1", true}, {"abc", true},    {"1x", true}};
    for (const auto& c : cases) {
        // Each case gets its own folder; otherwise the case without a value would still find the
        // "1" written before it.
        ScopedLocalFiles folder;
        if (c.stored) {
            ASSERT_TRUE(IniYaz("Kurulum.ini", "Istasyon", "GirisModu", c.stored));
        }
        const TProperties p;
        const QString refusal = p.loginModeError();
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << (c.stored ? c.stored : "(not set)");
        if (c.refused) {
            EXPECT_TRUE(refusal.contains(QString(c.stored).trimmed())) << refusal.toStdString();
        }
    }
}

// Only the known backend names choose a backend; a damaged or mistyped setting of a server's
// installation must not open (or make) a local demo database.
TEST(Kurulum, OnlyKnownBackendNamesAreAccepted) {
    using Kind = db::BackendSettings::Kind;
    const struct {
        const char* stored;  // nullptr: not set
        Kind kind;
    } cases[] = {{nullptr, Kind::Embedded},      {"", Kind::Embedded},          {"embedded", Kind::Embedded},
                 {" Embedded ", Kind::Embedded}, {"sqlserver", Kind::SqlServer}, {"SQLServer", Kind::SqlServer},
                 {"SQL Server", Kind::Unknown},  {"sqlsrv", Kind::Unknown},      {"embeded", Kind::Unknown},
                 {"demo", Kind::Unknown},        {"mssql", Kind::Unknown}};
    for (const auto& c : cases) {
        const std::string name = c.stored ? c.stored : "(not set)";
        ScopedLocalFiles folder;
        if (c.stored) {
            ASSERT_TRUE(IniYaz("Kurulum.ini", "Sunucu", "Tur", c.stored));
        }
        const TProperties p;
        EXPECT_EQ(p.Backend.kind, c.kind) << name;
        EXPECT_FALSE(p.Backend.createDemoIfMissing) << name;  // only the installation tool asks for a demo
        const QString refusal = p.backendError();
        EXPECT_EQ(p.installationError(), refusal) << name;
        if (c.kind != Kind::Unknown) {
            EXPECT_TRUE(refusal.isEmpty()) << name << ": " << refusal.toStdString();
            continue;
        }
        for (const char* part : {"Kurulum.ini", "Sunucu/Tur", c.stored})
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(part))) << name << ": " << refusal.toStdString();
        // Nothing is opened or made for it, not even by a caller that skipped the check.
        EXPECT_THROW(db::createConnection(p.Backend), db::DbError) << name;
        EXPECT_FALSE(QFile::exists(p.Backend.databaseFile)) << name;
    }
}

#ifndef Q_OS_WIN
// Only the SQL Server client of Windows reads the client alias. Elsewhere the address would
// only sit in clear in a stand-in file beside the enciphered settings; the copy an earlier
// version left there goes, other values of the store stay.
TEST(Kurulum, TheServerAddressIsNotKeptInClearForAClientAliasNobodyReads) {
    ScopedLocalFiles folder;
    ASSERT_TRUE(core::demoKurulumHazirla(core::DemoIstasyon::Musteri));
    const QString alias = "\\Microsoft\\MSSQLServer\\Client\\ConnectTo";
    const QString store = folder.filePath("registry.ini");
    ASSERT_TRUE(RegYaz(alias, "127.0.0.1,1433", "DBMSSOCN,127.0.0.1,1433"));
    {
        const TProperties p;
        EXPECT_FALSE(p.writeClientAlias());
    }
    EXPECT_FALSE(QFile::exists(store)) << readAll(store).toStdString();

    ASSERT_TRUE(RegYaz(alias, "127.0.0.1,1433", "DBMSSOCN,127.0.0.1,1433"));
    ASSERT_TRUE(RegYaz("\\Baska\\Program", "Ayar", "1"));
    const TProperties again;
    EXPECT_FALSE(readAll(store).contains("127.0.0.1")) << readAll(store).toStdString();
    EXPECT_TRUE(readAll(store).contains("Ayar=1")) << readAll(store).toStdString();
}
#endif

// The keys the tool refuses to write in plain text are exactly the ones read enciphered.
TEST(Kurulum, SecretSettingsAreWrittenOnlyEnciphered) {
    // Each key is paired with the accessor that deciphers it, so a new secret setting needs a row
    // here. The test value has to be numeric because one of the accessors is GetPort.
    const struct {
        const char* section;
        const char* key;
        std::function<QString(const TProperties&)> read;
    } secrets[] = {
        {"Baglanti", "KullaniciAdi", [](const TProperties& p) { return p.userName(); }},
        {"Baglanti", "Sifre", [](const TProperties& p) { return p.password(); }},
        {"Baglanti", "Veritabani", [](const TProperties& p) { return p.database(); }},
        {"Sunucu", "VarsayilanAdres", [](const TProperties& p) { return p.decipher(p.VarsayilanSunucu).value_or(""); }},
        {"Sunucu", "VarsayilanPort", [](const TProperties& p) { return QString::number(p.GetPort()); }},
        {"Mail", "Sifre", [](const TProperties& p) { return p.emailPassword(); }},
        {"Guncelleme", "Sifre", [](const TProperties& p) { return p.updatePassword(); }},
    };
    for (const auto& s : secrets) {
        ScopedLocalFiles folder;
        EXPECT_TRUE(core::isSecretSetting(s.section, s.key));
        EXPECT_TRUE(core::isSecretSetting(QString(s.section).toLower(), QString(s.key).toUpper()));
        EXPECT_FALSE(core::kurulumYaz(s.section, s.key, "4321", false)) << s.key;
        // IniOku returns the given default "-" when the key is absent, which shows that the
        // refused write left nothing behind.
        EXPECT_EQ(IniOku("Kurulum.ini", s.section, s.key, "-"), "-") << s.key;
        ASSERT_TRUE(core::kurulumYaz(s.section, s.key, "4321", true)) << s.key;
        EXPECT_FALSE(readAll(folder.filePath("Kurulum.ini")).contains("4321")) << s.key;
        EXPECT_EQ(s.read(TProperties()), "4321") << s.section << "/" << s.key;
    }
    // Sunucu and Mail also hold secret keys, so the section alone must not decide.
    for (const auto& [section, key] : {std::pair{"Istasyon", "TerminalNo"}, {"Sunucu", "Tur"}, {"Mail", "Kullanici"}})
        EXPECT_FALSE(core::isSecretSetting(section, key)) << key;
}
