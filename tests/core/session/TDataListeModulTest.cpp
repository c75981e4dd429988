#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/errors/HataYakalayici.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A file that is missing or cannot be opened gives an empty array, so a log that was not written
// fails the search for the reason.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MusteriYukle, AnUnknownCodeLeavesNothingOfThePreviousCustomer) {
    ScopedLocalFiles files;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data(properties, user);
    ScriptedConnection* server = nullptr;
    data.setConnectionFactory([&server] {
        auto connection = std::make_unique<ScriptedConnection>();
        // The module takes ownership of the connection; the raw pointer is kept so that replies
        // can be scripted afterwards.
        server = connection.get();
        return connection;
    });
    // Asking for the connection makes the factory run, which sets server; without this call the
    // pointer would still be null.
    data.dbSirket();
    ASSERT_NE(server, nullptr);
    // The first lookup gets the row registered last, which is limited by the 1, and the next
    // lookup falls back to this empty set. So "120.001" is found and "999.999" is not.
    server->on("VW_CARI", makeDataSet({"cari_isim"}, {}));
    server->on("VW_CARI",
               makeDataSet({"cari_isim", "adres1", "il", "ilce", "tel1", "cari_durumu", "AYNICARI", "IS_KARGOLIMIT",
                            "KOSUL_KODU"},
                           {{"Usta Oto", "Sanayi 1", "Ankara", "Ostim", "0312", "B", "G1", true, "K7"}}),
               1);

    ASSERT_TRUE(data.MusteriYukle("120.001"));
    ASSERT_EQ(user.Cariisim, "Usta Oto");
    EXPECT_FALSE(data.MusteriYukle("999.999"));
    // The code is the one asked for even though no customer was found; the details that belong to
    // a customer must be empty.
    EXPECT_EQ(user.CariKodu, "999.999");
    for (const QString& field : {user.Cariisim, user.CariAdres, user.CariIl, user.CariIlce, user.CariTel, user.Durumu,
                                 user.AyniCari, user.KosulKodu})
        EXPECT_TRUE(field.isEmpty()) << field.toStdString();
    EXPECT_FALSE(user.KargoLimitAktif);
}

TEST(KullaniciGirisTest, ACustomersRepresentativeCodeIsEmptyNotNull) {
    ScopedLocalFiles files;
    core::TProperties properties;
    core::TProgramUser user;
    EXPECT_FALSE(user.PlasiyerKodu.isNull());
    core::TDataListeModul data(properties, user);
    data.setConnectionFactory([] {
        auto connection = std::make_unique<ScriptedConnection>();
        connection->on("ap_LoginKontrol",
                       makeDataSet({"SONUC", "PLSKODU", "CARIDURUM", "IS_KARGOLIMIT", "NETSISADI", "NETSISFIFRE",
                                    "KULLANICITIPI", "PLSKISIT", "ISK_ISACTIVE", "ISKKISIT_ISACTIVE",
                                    "SIPARIS_MESSAGE", "POS_MESSAGE", "ISOZELFIYAT", "BYEDEK", "FYEDEK", "SYEDEK",
                                    "IADEYETKI"},
                                   {{0, "P01", "", false, "", "", 1, "", false, false, false, false, false, false,
                                     0.0, "", ""}}));
        return connection;
    });
    // The same record served a representative before.
    ASSERT_EQ(data.KullaniciGirisTest("P01", "x", 0), core::LoginResult::Accepted);
    ASSERT_EQ(user.PlasiyerKodu, "P01");
    ASSERT_EQ(data.KullaniciGirisTest("120.001", "x", 1), core::LoginResult::Accepted);
    EXPECT_EQ(user.Plasiyermi, "H");
    EXPECT_TRUE(user.PlasiyerKodu.isEmpty());
    EXPECT_FALSE(user.PlasiyerKodu.isNull());
}

// A database file that cannot be used is logged with its reason; what the user is told
// names the file when retrying cannot help (missing, damaged), and the file stays as it was.
TEST(KullaniciGirisTest, AnUnusableEmbeddedDatabaseIsLoggedWithItsReasonAndNamedWhenRetryingCannotHelp) {
    enum Kind { Missing, Bytes, Folder };
    const struct {
        const char* name;
        Kind kind;
        QByteArray bytes;
        const char* reason;
        const char* told;  // empty: the message of a server that cannot be reached
    } cases[] = {
        {"missing file", Missing, {}, "the database file does not exist", "Veritabanı dosyası bulunamadı: "},
        {"damaged file", Bytes, QByteArray(8192, 'x'), "file is not a database", "Veritabanı dosyası bozuk: "},
        {"empty file", Bytes, QByteArray(), "the database file is empty", "Veritabanı dosyası bozuk: "},
        {"unreadable file", Folder, {}, "unable to open database file", ""},
    };
    for (const auto& c : cases) {
        ScopedLocalFiles files;
        core::TProperties properties;
        ASSERT_EQ(properties.Backend.kind, db::BackendSettings::Kind::Embedded);
        ASSERT_FALSE(properties.Backend.createDemoIfMissing);
        properties.Backend.databaseFile = files.filePath("tesvira-demo.db");
        const QString file = properties.Backend.databaseFile;
        if (c.kind == Folder) {
            ASSERT_TRUE(QDir().mkpath(file));
        } else if (c.kind == Bytes) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        core::TProgramUser user;
        core::TDataListeModul data(properties, user);
        EXPECT_EQ(data.KullaniciGirisTest("120.001", "Gizli*9", 1), core::LoginResult::ConnectionFailed) << c.name;
        const QString log = QString::fromUtf8(readFile(core::HataYakalayici::logDosyasi()));
        EXPECT_TRUE(log.contains(c.reason)) << c.name << ": " << log.toStdString();
        EXPECT_FALSE(log.contains("Gizli*9")) << c.name;
        const QString told = data.baglantiSorunu();
        if (*c.told) {
            EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.told) + QDir::toNativeSeparators(file) + "\n"))
                << c.name << ": " << told.toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << c.name << ": " << told.toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(file), c.kind != Missing) << c.name;
        if (c.kind == Bytes) {
            EXPECT_EQ(readFile(file), c.bytes) << c.name;
        }
    }
}

}  // namespace
