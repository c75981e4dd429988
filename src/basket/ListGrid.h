#pragma once

#include "platform/ui/GridColumn.h"

#include <QString>

class QDialog;
class QWidget;
namespace ui {
class DataGrid;
}

namespace basket {

// A read-only list of the order-tracking screens: whole rows selected, named for the
// automation, its columns bound to fields.
ui::DataGrid* listGrid(QWidget* parent, const char* name, const char* title, const QList<ui::GridColumn>& columns);

// Lays out a window that only shows a list: the grid over a "Tamam" button that closes it.
void listeDialogu(QDialog& dialog, ui::DataGrid* grid);

// The display formats of the order-tracking lists.
inline const QString kMiktarFormat = QStringLiteral(",0.;-,0.");
inline const QString kTutarFormati = QStringLiteral(",0.00;-,0.00");

}  // namespace basket
