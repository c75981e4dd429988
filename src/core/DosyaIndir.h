#pragma once

#include <QString>

namespace core {

// Downloads an address into a file (written beside it first, then moved into place).
// False on any error; the target is left as it was.
bool DosyaIndir(const QString& address, const QString& path, int timeoutSeconds = 10);

}  // namespace core
