/*
 * Tests the login window's handling of the remembered password, its labels and an unknown login
 * mode. A fake credential store can be switched off, which makes the window fall back to an
 * enciphered value in Ayarlar.ini. The scripted server accepts the login, so the tests can look at
 * where the password went and what a newly built window shows. Settings, user, data module and
 * store are shared by all windows of one test, so a later window finds what an earlier one left.
 */
#include "RecordingPrompter.h"
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/RememberedPassword.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/session/TfrmGirisEkrani.h"
#include "core/settings/IniFile.h"
#include "core/settings/Kurulum.h"
#include "core/settings/TProperties.h"
#include "platform/crypto/CredentialStore.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The user's credential store, answering or not.
class FakeStore : public crypto::CredentialStore {
public:
    // The secret is written only on Ok. A store that does not answer reports Unavailable, which
    // differs from NotFound: the first says nothing about whether a password was kept.
    crypto::CredentialStatus read(const QString& key, QString& secret) override {
        if (!answers) return crypto::CredentialStatus::Unavailable;
        if (!secrets.contains(key)) return crypto::CredentialStatus::NotFound;
        secret = secrets.value(key);
        return crypto::CredentialStatus::Ok;
    }
    crypto::CredentialStatus write(const QString& key, const QString& secret) override {
        if (!answers) return crypto::CredentialStatus::Unavailable;
        secrets.insert(key, secret);
        return crypto::CredentialStatus::Ok;
    }
    crypto::CredentialStatus remove(const QString& key) override {
        if (!answers) return crypto::CredentialStatus::Unavailable;
        // QMap::remove returns the number of entries taken out, so zero means the key was not
        // there.
        return secrets.remove(key) ? crypto::CredentialStatus::Ok : crypto::CredentialStatus::NotFound;
    }
    bool answers = true;
    QMap<QString, QString> secrets;
};

// The default "-" tells a key that is absent from one that is present but empty, which reads as
// "".
QString iniPass() { return IniOku("Ayarlar.ini", "Giris", "Pass", "-"); }

// A customer workstation whose server accepts every login.
class LoginWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory runs when the module first needs a connection, so server stays null until
        // then.
        data.setConnectionFactory([this] {
            auto connection = std::make_unique<ScriptedConnection>();
            server = connection.get();
            // The row has SONUC 0, with which the login succeeds, and the VW_CARI row supplies the
            // customer loaded with it.
            connection->on("ap_LoginKontrol",
                           makeDataSet({"SONUC", "CARIDURUM", "PLSKODU", "IS_KARGOLIMIT", "BYEDEK", "FYEDEK", "SYEDEK",
                                        "IADEYETKI"},
                                       {{0, "", "P01", false, false, 0.0, "", ""}}));
            connection->on("VW_CARI", makeDataSet({"cari_isim", "adres1", "il", "ilce", "tel1", "cari_durumu",
                                                   "AYNICARI", "IS_KARGOLIMIT", "KOSUL_KODU"},
                                                  {{"Usta Oto", "", "", "", "", "", "", false, "K1"}}));
            return connection;
        });
        // The installation is prepared in a member initialiser, where an assertion cannot stop the
        // test, so its outcome is checked here.
        ASSERT_TRUE(installed);
        // The context holds pointers to the fixture's members, so it can be filled before they are
        // used and stays valid as long as the fixture.
        context = {&properties, &user, &data, nullptr};
    }
    std::unique_ptr<core::TfrmGirisEkrani> window() {
        return std::make_unique<core::TfrmGirisEkrani>(context, nullptr, &store);
    }
    // Types the password, sets the box and presses "Giriş".
    void logIn(core::TfrmGirisEkrani& w, const QString& password, bool remember) {
        w.findChild<QLineEdit*>("edtKullaniciKodu")->setText("120.001");
        w.findChild<QLineEdit*>("edtKullaniciSifre")->setText(password);
        w.findChild<QCheckBox*>("chkSifre")->setChecked(remember);
        w.findChild<QPushButton*>("btnGiris")->click();
    }
    // Builds a new window and reads its password box, which shows what would be offered at the
    // next start. The temporary window lives until the text has been copied.
    QString shownPassword() { return window()->findChild<QLineEdit*>("edtKullaniciSifre")->text(); }

    // Declaration order is initialisation order here: the local folder first, then the
    // installation in it, then the settings that read it, then the module that refers to settings
    // and user.
    ScopedLocalFiles files;
    // An installation with its settings key, before the settings are read.
    bool installed = core::demoKurulumHazirla(core::DemoIstasyon::Musteri);
    ScopedPrompter messages;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data{properties, user};
    ScriptedConnection* server = nullptr;
    core::AppContext context;
    FakeStore store;
};

TEST_F(LoginWindow, TheRememberedPasswordGoesToTheCredentialStoreNotTheFile) {
    auto w = window();
    logIn(*w, QString::fromUtf8("Şifre1"), true);
    ASSERT_TRUE(w->loggedIn());
    EXPECT_EQ(store.secrets.value(core::RememberedPassword::storeKey()), QString::fromUtf8("Şifre1"));
    // Empty rather than "-": the key is in the file but holds no password.
    EXPECT_EQ(iniPass(), "");
    EXPECT_EQ(shownPassword(), QString::fromUtf8("Şifre1"));

    // Unticking forgets it in both places.
    auto again = window();
    // The login is cancelled, not completed: unticking the box must be enough to forget the
    // password.
    again->findChild<QCheckBox*>("chkSifre")->setChecked(false);
    again->findChild<QPushButton*>("btnVazgec")->click();
    EXPECT_TRUE(store.secrets.isEmpty());
    EXPECT_EQ(iniPass(), "");
    EXPECT_EQ(shownPassword(), "");
}

TEST_F(LoginWindow, WithoutAStoreThePasswordIsKeptEncipheredInAnOwnerOnlyFile) {
    store.answers = false;
    auto w = window();
    logIn(*w, "Gizli*7", true);
    ASSERT_TRUE(w->loggedIn());
    const QString stored = iniPass();
    // Two checks belong together: the file must not hold the plain text, and what it holds must
    // decipher back to the password.
    EXPECT_NE(stored, "Gizli*7");
    EXPECT_EQ(properties.decipher(stored).value_or(""), "Gizli*7");
    // The mask leaves out Qt's bits for the current user (0x0700); 0x6000 is read and write for
    // the owner, so group and others have nothing.
    EXPECT_EQ(QFileInfo(files.filePath("Ayarlar.ini")).permissions().toInt() & 0x7077, 0x6000);
    EXPECT_EQ(shownPassword(), "Gizli*7");

    // When the store answers again, the password moves there.
    store.answers = true;
    auto later = window();
    // Nothing is typed: the window has filled its fields from what was kept, and a successful
    // login moves the password to the store.
    later->findChild<QPushButton*>("btnGiris")->click();
    ASSERT_TRUE(later->loggedIn());
    EXPECT_EQ(store.secrets.value(core::RememberedPassword::storeKey()), "Gizli*7");
    EXPECT_EQ(iniPass(), "");
}

TEST_F(LoginWindow, NoLabelReadsItsTextAsMarkup) {
    auto w = window();
    for (QLabel* label : w->findChildren<QLabel*>()) {
        // The two links are the program's own fixed texts.
        if (label->objectName() == "lblPortKontrol" || label->objectName() == "lblYardim") continue;
        if (label->buddy()) continue;  // the form's field captions
        // Plain text has to be set explicitly, because a QLabel guesses by default and would
        // render a text that looks like HTML.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
}

TEST_F(LoginWindow, AnUnknownLoginModeLogsNobodyIn) {
    // The value is changed before the window is built, so the window meets it from the start.
    properties.GirisModu = 2;
    auto w = window();
    logIn(*w, "demo", false);
    EXPECT_FALSE(w->loggedIn());
    ASSERT_EQ(messages.prompter.log.size(), 1);
    EXPECT_TRUE(messages.prompter.log[0].startsWith("2:")) << messages.prompter.log[0].toStdString();
    EXPECT_TRUE(messages.prompter.log[0].contains("GirisModu")) << messages.prompter.log[0].toStdString();
    // No connection at all is fine; if one was opened, the login procedure must not have been
    // called on it.
    EXPECT_TRUE(server == nullptr || !server->statements().join(' ').contains("ap_LoginKontrol"));
    EXPECT_TRUE(user.CariKodu.isEmpty());
}

}  // namespace
