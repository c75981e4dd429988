/*
 * Converts text by way of code page 1254: letter substitution, an MD5 digest, and a 6-bit encoding
 * with its inverse. Kodla and KodCoz share one replaceable alphabet behind a read-write lock, and
 * text decodes properly only under the alphabet that encoded it.
 */
#include "core/util/TextCodes.h"

#include "platform/text/CodePage1254.h"

#include <QCryptographicHash>
#include <QList>
#include <QReadWriteLock>
#include <QSet>

QString TurkceDonustur(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0x015E: c = QChar(0x00DE); break;  // Ş -> Þ
        case 0x015F: c = QChar(0x00FE); break;  // ş -> þ
        case 0x0130: c = QChar(0x00DD); break;  // İ -> Ý
        case 0x0131: c = QChar(0x00FD); break;  // ı -> ý
        case 0x011E: c = QChar(0x00D0); break;  // Ğ -> Ð
        case 0x011F: c = QChar(0x00F0); break;  // ğ -> ð
        default: break;
        }
    }
    return out;
}

void KarakterDegistir(QString& text, QChar oldChar, QChar newChar) {
    text.replace(oldChar, newChar);
}

QString SifreOzet(const QString& text) {
    const QByteArray digest =
        QCryptographicHash::hash(codepage::toCodePage1254(text), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()).toUpper();
}

namespace {

QReadWriteLock g_alphabetLock;

QString& alphabet() {
    static QString a = defaultKodlaAlphabet();
    return a;
}

// Returns a copy, so an encoding in progress keeps one alphabet even if setKodlaAlphabet runs
// meanwhile.
QString currentAlphabet() {
    QReadLocker lock(&g_alphabetLock);
    return alphabet();
}

}  // namespace

QString defaultKodlaAlphabet() {
    return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-");
}

bool setKodlaAlphabet(const QString& a) {
    if (a.size() != 64) return false;
    // A repeated character would make indexOf in KodCoz ambiguous, so the set must also reach 64.
    QSet<QChar> seen;
    for (QChar c : a) seen.insert(c);
    if (seen.size() != 64) return false;
    QWriteLocker lock(&g_alphabetLock);
    alphabet() = a;
    return true;
}

QString Kodla(const QString& text) {
    const QString a = currentAlphabet();
    QString out;
    out.reserve(text.size() * 4 / 3 + 1);
    quint32 acc = 0;
    int bits = 0;
    for (const char byte : codepage::toCodePage1254(text)) {
        acc = (acc << 8) | quint32(uchar(byte));
        bits += 8;
        // At most 4 bits are left over from the byte before, so one byte yields one or two
        // characters.
        while (bits > 5) {
            bits -= 6;
            out += a.at((acc >> bits) & 0x3F);
        }
        acc &= (1u << bits) - 1;
    }
    // Leftover bits are padded with zeros on the right: "A" (0x41) gives 16 and then 01 padded to
    // 16, so "GG" in the default alphabet.
    if (bits > 0) out += a.at((acc << (6 - bits)) & 0x3F);
    return out;
}

QString KodCoz(const QString& text) {
    const QString a = currentAlphabet();
    QString out;
    out.reserve(text.size() * 3 / 4 + 1);
    quint32 acc = 0;
    int bits = 0;
    for (QChar c : text) {
        const qsizetype pos = a.indexOf(c);
        if (pos < 0) break;  // filler such as '=' ends the text
        acc = (acc << 6) | quint32(pos);
        bits += 6;
        if (bits >= 8) {
            // "GG" collects 12 bits, 1040; shifting out the lower 4 gives 65, "A", and the padding
            // is never emitted.
            bits -= 8;
            out += QChar(codepage::codePage1254Char(uchar((acc >> bits) & 0xFF)));
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}
