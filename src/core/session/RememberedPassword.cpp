/*
 * Keeps one remembered password in one of two places, the credential store or an enciphered value
 * in the ini file. Saving tries the store first and falls back to the file, while loading looks in
 * the file first. That works because a successful store write also empties the file's value, so a
 * value found there is the one to use.
 */
#include "core/session/RememberedPassword.h"

#include "core/settings/IniFile.h"
#include "core/settings/LocalFiles.h"
#include "core/settings/TProperties.h"
#include "platform/crypto/CredentialStore.h"
#include "platform/crypto/SecretBox.h"

#include <QDir>

namespace core {

namespace {
const QString kAyarlar = QString::fromLatin1(TProperties::kAyarlarIni);
const QString kGiris = QStringLiteral("Giris");
const QString kPass = QStringLiteral("Pass");

// Answers Unavailable to every call, so save falls through to the file and load finds only what
// the file holds.
class NoStore : public crypto::CredentialStore {
public:
    crypto::CredentialStatus read(const QString&, QString&) override { return crypto::CredentialStatus::Unavailable; }
    crypto::CredentialStatus write(const QString&, const QString&) override {
        return crypto::CredentialStatus::Unavailable;
    }
    crypto::CredentialStatus remove(const QString&) override { return crypto::CredentialStatus::Unavailable; }
};
}  // namespace

std::unique_ptr<crypto::CredentialStore> RememberedPassword::installationStore() {
    if (!qEnvironmentVariableIsEmpty("TESVIRA_CONFIG_DIR")) return std::make_unique<NoStore>();
    return crypto::systemCredentialStore(QStringLiteral("Tesvira"));
}

RememberedPassword::RememberedPassword(const TProperties& properties, crypto::CredentialStore& store)
    : m_properties(properties), m_store(store) {}

QString RememberedPassword::storeKey() {
    return QStringLiteral("Giris/Pass ") + QDir::toNativeSeparators(localFilesDir());
}

QString RememberedPassword::load() {
    const QString stored = IniOku(kAyarlar, kGiris, kPass, QString());
    // A file value that cannot be deciphered gives an empty password; the store is not asked then,
    // since it may hold an older one.
    if (!stored.isEmpty()) return m_properties.decipher(stored).value_or(QString());
    QString secret;
    if (m_store.read(storeKey(), secret) == crypto::CredentialStatus::Ok) return secret;
    return {};
}

bool RememberedPassword::save(const QString& password) {
    if (m_store.write(storeKey(), password) == crypto::CredentialStatus::Ok)
        return IniYaz(kAyarlar, kGiris, kPass, QString());
    return IniYaz(kAyarlar, kGiris, kPass, m_properties.encipher(password));
}

void RememberedPassword::forget() {
    // Both places are cleared, because either may hold a password from an earlier save.
    IniYaz(kAyarlar, kGiris, kPass, QString());
    m_store.remove(storeKey());
}

}  // namespace core
