#pragma once

#include <QString>

namespace console {

// Reads one line from standard input. When the input is a terminal, what is typed is not
// shown (a secret), `prompt` is written to standard error first and the line break after
// it; piped input is read as it is.
QString readSecretLine(const QString& prompt);

}  // namespace console
