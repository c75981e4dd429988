#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/errors/HataYakalayici.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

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
        server = connection.get();
        return connection;
    });
    data.dbSirket();
    ASSERT_NE(server, nullptr);
    server->on("VW_CARI", makeDataSet({"cari_isim"}, {}));
    server->on("VW_CARI",
               makeDataSet({"cari_isim", "adres1", "il", "ilce", "tel1", "cari_durumu", "AYNICARI", "IS_KARGOLIMIT",
                            "KOSUL_KODU"},
                           {{"Usta Oto", "Sanayi 1", "Ankara", "Ostim", "0312", "B", "G1", true, "K7"}}),
               1);

    ASSERT_TRUE(data.MusteriYukle("120.001"));
    ASSERT_EQ(user.Cariisim, "Usta Oto");
    EXPECT_FALSE(data.MusteriYukle("999.999"));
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

// What the user sees of a database that cannot be used is the login's connection message;
// why, the error log tells.
TEST(KullaniciGirisTest, AnUnusableEmbeddedDatabaseIsLoggedWithItsReason) {
    const struct {
        const char* name;
        bool folder;  // a folder where the file should be
        const char* reason;
    } cases[] = {
        {"damaged file", false, "file is not a database"},
        {"unreadable file", true, "unable to open database file"},
    };
    for (const auto& c : cases) {
        ScopedLocalFiles files;
        core::TProperties properties;
        properties.Backend.kind = db::BackendSettings::Kind::Embedded;
        properties.Backend.databaseFile = files.filePath("tesvira-demo.db");
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(properties.Backend.databaseFile));
        } else {
            QFile f(properties.Backend.databaseFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        }
        core::TProgramUser user;
        core::TDataListeModul data(properties, user);
        EXPECT_EQ(data.KullaniciGirisTest("120.001", "Gizli*9", 1), core::LoginResult::ConnectionFailed) << c.name;
        const QString log = QString::fromUtf8(readFile(core::HataYakalayici::logDosyasi()));
        EXPECT_TRUE(log.contains(c.reason)) << c.name << ": " << log.toStdString();
        EXPECT_FALSE(log.contains("Gizli*9")) << c.name;
    }
}

}  // namespace
