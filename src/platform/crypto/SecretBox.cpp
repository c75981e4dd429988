/*
 * Enciphers short texts with libsodium's secretbox under a key hashed from caller-supplied
 * material. The stored form is Base64 of nonce, authentication tag and ciphertext, so deciphering
 * needs only that text and the same key material. An object whose key could not be set up stays
 * invalid and returns empty results instead of throwing.
 */
#include "platform/crypto/SecretBox.h"

#include <sodium.h>

namespace crypto {

namespace {
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}
// Goes into the key hash, so changing it makes every text enciphered before undecipherable.
constexpr char kContext[] = "tesvira-settings-key";
}  // namespace

// Material under 8 characters leaves the box invalid: encipher() then gives an empty string and
// decipher() nullopt.
SecretBox::SecretBox(const QString& keyMaterial) {
    if (!sodiumReady() || keyMaterial.size() < 8) return;
    const QByteArray material = keyMaterial.toUtf8();
    m_key.resize(crypto_secretbox_KEYBYTES);
    crypto_generichash(reinterpret_cast<unsigned char*>(m_key.data()), m_key.size(),
                       reinterpret_cast<const unsigned char*>(material.constData()),
                       material.size(), reinterpret_cast<const unsigned char*>(kContext),
                       sizeof(kContext) - 1);
    m_valid = true;
}

SecretBox::~SecretBox() {
    if (!m_key.isEmpty()) sodium_memzero(m_key.data(), m_key.size());
}

QString SecretBox::encipher(const QString& plain) const {
    if (!m_valid) return {};
    QByteArray message = plain.toUtf8();
    // Nonce, tag, then ciphertext: a 5-byte message takes 24 + 16 + 5 = 45 bytes, or 60 Base64
    // characters.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), 0);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A fresh nonce for each call; secretbox must not see the same nonce twice under one key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          message.size(), nonce,
                          reinterpret_cast<const unsigned char*>(m_key.constData()));
    sodium_memzero(message.data(), message.size());
    return QString::fromLatin1(out.toBase64());
}

std::optional<QString> SecretBox::decipher(const QString& cipherText) const {
    if (!m_valid) return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(cipherText.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const QByteArray& box = *decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Anything shorter cannot hold nonce and tag, and the size below would become negative.
    // Exactly this length is an enciphered empty string.
    if (box.size() < overhead) return std::nullopt;
    QByteArray plain(box.size() - overhead, 0);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // The tag is checked before any text is released, so a wrong key or altered data ends in
    // nullopt.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(m_key.constData())) != 0)
        return std::nullopt;
    QString result = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), plain.size());
    return result;
}

// Empty when count is not positive or libsodium did not start, so callers need to check the size.
QByteArray SecretBox::randomBytes(int count) {
    if (!sodiumReady() || count <= 0) return {};
    QByteArray bytes(count, 0);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return bytes;
}

void wipe(QString& secret) {
    secret.fill(QLatin1Char(' '));
    secret.clear();
}

}  // namespace crypto
