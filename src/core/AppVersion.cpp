/*
 * Returns the build's TESVIRA_VERSION string literal as a QString.
 */
#include "core/AppVersion.h"

namespace core {

QString programVersion() { return QStringLiteral(TESVIRA_VERSION); }

}  // namespace core
