#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace ui {

// The column layout of a work-area tab, made on first use, with the margins every tab has.
inline QVBoxLayout* tabLayout(QWidget& tab) {
    auto* layout = qobject_cast<QVBoxLayout*>(tab.layout());
    if (!layout) layout = new QVBoxLayout(&tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    return layout;
}

}  // namespace ui
