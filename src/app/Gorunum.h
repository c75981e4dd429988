#pragma once

#include <QString>

namespace core { class TProperties; }

namespace app {

// The style sheet that applies the settings' look table to the main window: background,
// the tool bars and their buttons, the customer name bar, grid rows, headers and
// selection, and the background of the focused editor.
QString gorunumStilleri(const core::TProperties& properties);

}  // namespace app
