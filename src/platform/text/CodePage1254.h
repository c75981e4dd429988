#pragma once

#include <QByteArray>
#include <QString>

namespace codepage {

// The text in the Turkish Windows code page 1254; characters it lacks become '?'.
QByteArray toCodePage1254(const QString& text);
// One character in code page 1254, or -1 when the page lacks it.
int codePage1254Byte(char32_t codePoint);

// Bytes of code page 1254 as text. The codes the page leaves undefined come back as the C1
// control of the same number, so every byte survives a round trip.
QString fromCodePage1254(const QByteArray& bytes);
char16_t codePage1254Char(unsigned char byte);

}  // namespace codepage
