#pragma once

#include "platform/ui/GridColumn.h"
#include "platform/ui/MarkerIcons.h"

#include <functional>

namespace basket {

// A check mark cell, drawn as the platform's own check box.
QPixmap checkPicture(bool checked, const QSize& room);
// The pictures of a marker column, by what each value means.
ui::CellIconProvider marker(std::function<ui::Marker(const QVariant&)> of);

}  // namespace basket
