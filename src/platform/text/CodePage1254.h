#pragma once

#include <QByteArray>
#include <QString>

namespace codepage {

// The text in the Turkish Windows code page 1254; characters it lacks become '?'.
QByteArray toCodePage1254(const QString& text);
// One character in code page 1254, or -1 when the page lacks it.
int codePage1254Byte(char32_t codePoint);

}  // namespace codepage
