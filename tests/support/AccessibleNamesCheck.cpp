#include "AccessibleNamesCheck.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>

QStringList unnamedControls(QWidget* root) {
    QStringList unnamed;
    if (!root) return unnamed;
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // A widget with a focus proxy hands the focus on (a tab widget to its tab bar). Buttons
        // count though they take no focus: tool bar buttons are reached by pointer and robots.
        const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
        if ((!button && w->focusPolicy() == Qt::NoFocus) || w->focusProxy()) continue;
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(w);
        if (!a11y || a11y->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QString::fromLatin1(w->metaObject()->className()));
    }
    return unnamed;
}
