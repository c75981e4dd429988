#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace finance {

// The vertical layout a tab of this subsystem's pages fills, with the pages' margins.
inline QVBoxLayout* tabLayout(QWidget& tab) {
    auto* layout = qobject_cast<QVBoxLayout*>(tab.layout());
    if (!layout) layout = new QVBoxLayout(&tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    return layout;
}

}  // namespace finance
