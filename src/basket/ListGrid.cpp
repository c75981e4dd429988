/*
 * Sets up the grids of the read-only lists and the plain window around one. A caller makes the
 * grid with listGrid and passes it to listeDialogu, which adds the closing button.
 */
#include "basket/ListGrid.h"

#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace basket {

// The name is taken as Latin-1 for look-up in code, the title as UTF-8 since it is read out to
// users.
ui::DataGrid* listGrid(QWidget* parent, const char* name, const char* title, const QList<ui::GridColumn>& columns) {
    auto* grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    QTableView* view = grid->view();
    view->setAccessibleName(QString::fromUtf8(title));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    grid->setColumns(columns);
    return grid;
}

void listeDialogu(QDialog& dialog, ui::DataGrid* grid) {
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), &dialog);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // Enter closes the window too.
    tamam->setDefault(true);
    QObject::connect(tamam, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tamam);
    // The layout makes the dialog the parent of the grid, so the grid is deleted with it.
    auto* root = new QVBoxLayout(&dialog);
    root->setContentsMargins(12, 12, 12, 12);
    root->addWidget(grid, 1);
    root->addLayout(buttons);
}

}  // namespace basket
