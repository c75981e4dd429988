#pragma once

#include <QString>
#include <functional>

namespace core {
struct AppContext;
class TProperties;
}  // namespace core
namespace ui {
class DataGrid;
}

namespace stock {

// Puts the result grid's pictures, hints and colours on grdAramaView's columns. Settings
// and the user are read when a cell is painted or hinted, so what the login brings applies
// at once. `arayiniz` gives the legend's current text for "3ARA". The hints that ask the
// server do so on every hint, on the main connection.
void installResultGridLook(ui::DataGrid& grid, core::AppContext& context, std::function<QString()> arayiniz);

// The grid's alternating and selection colours from the look settings.
void applyResultGridPalette(ui::DataGrid& grid, const core::TProperties& settings);

}  // namespace stock
