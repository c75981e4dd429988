#pragma once

#include <QPixmap>

namespace ui {

enum class MessageIcon { Success, Attention, Warning, Question };

// Flat round pictures of the message windows, drawn in code so that they look the same
// on every system: a green check, an amber exclamation mark, a red cross and a blue
// question mark. The same kind and size always give the same picture.
QPixmap messageIcon(MessageIcon kind, int size = 48);

}  // namespace ui
