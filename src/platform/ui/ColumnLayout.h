#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// How the user left a grid's columns: their ids in the order he saw them and the width of
// each (0: none to keep). The order counts only where he could drag the columns.
struct ColumnLayout {
    QStringList columns;
    QList<int> widths;
    bool ordered = false;

    bool isEmpty() const { return columns.isEmpty(); }
    bool operator==(const ColumnLayout&) const = default;
};

// Where named grids keep their layouts from one run to the next; the main window sets one
// for its lifetime. Without one a grid keeps the layout its screen gives it.
class ColumnLayoutStore {
public:
    virtual ~ColumnLayoutStore() = default;
    virtual ColumnLayout columnLayout(const QString& grid) const = 0;
    virtual void setColumnLayout(const QString& grid, const ColumnLayout& layout) = 0;
};

void setColumnLayoutStore(ColumnLayoutStore* store);
ColumnLayoutStore* columnLayoutStore();

// The visual order (column ids) that puts the columns `saved` names in its order, in the
// places those columns hold in `current`; every other column keeps its place.
QStringList arrangedOrder(const QStringList& current, const QStringList& saved);

}  // namespace ui
