#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace crypto {

// Enciphers the installation's stored credentials (libsodium secretbox). The key is
// derived from key material that is itself an installation setting, never from code.
// Ciphertext travels as base64 text: nonce followed by the sealed box.
class SecretBox {
public:
    // Material: any text of sufficient entropy (the installation's program key).
    explicit SecretBox(const QString& keyMaterial);
    ~SecretBox();
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    bool isValid() const { return m_valid; }

    QString encipher(const QString& plain) const;
    // Empty optional when the text was not enciphered under this key or is damaged.
    std::optional<QString> decipher(const QString& cipherText) const;

    // Fresh random bytes from the system's secure generator (empty if it cannot be used).
    static QByteArray randomBytes(int count);

private:
    QByteArray m_key;
    bool m_valid = false;
};

// Overwrites a text that held a secret before it is released.
void wipe(QString& secret);

}  // namespace crypto
