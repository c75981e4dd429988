#pragma once

#include <QString>

namespace core {

// The program's four-part version, set once in the build.
QString programVersion();

}  // namespace core
