#include "ColumnLayout.h"

#include <QSet>

namespace ui {

namespace {

ColumnLayoutStore*& storeSlot() {
    static ColumnLayoutStore* store = nullptr;
    return store;
}

}  // namespace

void setColumnLayoutStore(ColumnLayoutStore* store) { storeSlot() = store; }

ColumnLayoutStore* columnLayoutStore() { return storeSlot(); }

QStringList arrangedOrder(const QStringList& current, const QStringList& saved) {
    const QSet<QString> present(current.cbegin(), current.cend());
    QStringList known;  // the saved columns the grid has, in the saved order, each once
    QSet<QString> taken;
    for (const QString& id : saved)
        if (present.contains(id) && !taken.contains(id)) {
            known << id;
            taken.insert(id);
        }
    QStringList out = current;
    int next = 0;
    for (QString& id : out)
        if (taken.contains(id)) id = known.at(next++);
    return out;
}

}  // namespace ui
