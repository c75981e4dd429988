#pragma once

#include <QString>

#include <memory>

namespace crypto { class CredentialStore; }

namespace core {

class TProperties;

// The password of the login window's "Şifremi Hatırla". It lives in the user's credential
// store; only where no store answers is it kept enciphered in "Ayarlar.ini" (Giris/Pass,
// a file only its owner may read). A value found in the file is the newer one: it was
// written because the store did not answer.
class RememberedPassword {
public:
    RememberedPassword(const TProperties& properties, crypto::CredentialStore& store);

    // Empty when nothing is remembered.
    QString load();
    // Keeps the password; false when neither the store nor the file took it.
    bool save(const QString& password);
    // Empties the file's value and removes the store's.
    void forget();

    // The store's key: one per local files folder, so installations keep their own.
    static QString storeKey();
    // The user's system store; none for a folder named by TESVIRA_CONFIG_DIR, which keeps
    // all of its workstation's state in itself (as the layout store does).
    static std::unique_ptr<crypto::CredentialStore> installationStore();

private:
    const TProperties& m_properties;
    crypto::CredentialStore& m_store;
};

}  // namespace core
