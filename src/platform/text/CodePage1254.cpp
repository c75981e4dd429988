#include "platform/text/CodePage1254.h"

#include <QList>

namespace codepage {

namespace {

// 0x80..0x9F of code page 1254; 0 marks the codes the page leaves undefined, which map
// to the C1 control of the same number as the system's conversion does.
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// Where 0xA0..0xFF differs from Latin-1: the six Turkish letters.
struct Turkish {
    char16_t unicode;
    unsigned char byte;
};
const Turkish kTurkish[] = {{0x011E, 0xD0}, {0x0130, 0xDD}, {0x015E, 0xDE},
                            {0x011F, 0xF0}, {0x0131, 0xFD}, {0x015F, 0xFE}};

}  // namespace

int codePage1254Byte(char32_t c) {
    if (c < 0x80) return int(c);
    if (c < 0xA0) return kHigh[c - 0x80] == 0 ? int(c) : -1;
    for (const Turkish& t : kTurkish) {
        if (c == t.unicode) return t.byte;
        if (c == t.byte) return -1;  // the Latin-1 letter the Turkish one replaced
    }
    if (c < 0x100) return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && c == kHigh[i]) return 0x80 + i;
    return -1;
}

char16_t codePage1254Char(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80] == 0 ? char16_t(byte) : kHigh[byte - 0x80];
    for (const Turkish& t : kTurkish)
        if (byte == t.byte) return t.unicode;
    return char16_t(byte);
}

QString fromCodePage1254(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out += QChar(codePage1254Char(uchar(b)));
    return out;
}

QByteArray toCodePage1254(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const int b = codePage1254Byte(c);
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

}  // namespace codepage
