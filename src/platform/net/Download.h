#pragma once

#include <QString>

namespace net {

// Downloads an address into a file (written beside it first, then moved into place).
// False on any error; the target is left as it was.
bool download(const QString& address, const QString& path, int timeoutSeconds = 10);

}  // namespace net
