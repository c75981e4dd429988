#pragma once

#include <QChar>
#include <QColor>
#include <QIcon>

namespace app {

// A side bar icon: a flat disc with a white sign, drawn once per process (the style's
// standard icons cost more to make than the rest of the window).
QIcon sideIcon(QChar sign, QColor colour);

}  // namespace app
