#include "AccessibleNamesCheck.h"

#include "platform/ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

QString describe(const QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// What a screen reader or robot reaches: what takes the focus itself, and every button.
QList<QWidget*> controls(QWidget* root) {
    QList<QWidget*> out;
    if (!root) return out;
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // A widget with a focus proxy hands the focus on (a tab widget to its tab bar). Buttons
        // count though they take no focus: tool bar buttons are reached by pointer and robots.
        const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
        if ((!button && w->focusPolicy() == Qt::NoFocus) || w->focusProxy()) continue;
        out << w;
    }
    return out;
}

QString nameOnTheBus(QWidget* w) {
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(w);
    return a11y ? a11y->text(QAccessible::Name) : QString();
}

// Where a robot looks for a control by name: its group box, tab page or window.
QWidget* scopeOf(QWidget* w, QWidget* root) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QGroupBox*>(p) || p->isWindow() || p == root) return p;
        const auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (stack && qobject_cast<QTabWidget*>(stack->parentWidget())) return p;
    }
    return w->window();
}

}  // namespace

QStringList unnamedControls(QWidget* root) {
    QStringList unnamed;
    for (QWidget* w : controls(root))
        if (nameOnTheBus(w).trimmed().isEmpty()) unnamed << describe(w);
    return unnamed;
}

QStringList duplicateNames(QWidget* root) {
    QMap<QString, QList<QWidget*>> byKey;
    for (QWidget* w : controls(root)) {
        QWidget* scope = scopeOf(w, root);
        if (w != scope && !w->isVisibleTo(scope)) continue;
        const QString name = nameOnTheBus(w).simplified();
        if (name.isEmpty()) continue;
        const QString key = QStringLiteral("%1|%2|%3")
                                .arg(quintptr(scope))
                                .arg(int(QAccessible::queryAccessibleInterface(w)->role()))
                                .arg(name);
        byKey[key] << w;
    }
    QStringList out;
    for (const QList<QWidget*>& same : std::as_const(byKey)) {
        if (same.size() < 2) continue;
        QStringList who;
        for (QWidget* w : same) who << describe(w);
        out << nameOnTheBus(same.first()).simplified() + QStringLiteral(": ") + who.join(QStringLiteral(", "));
    }
    return out;
}

QStringList staleNames(QWidget* root) {
    QStringList out;
    for (QWidget* w : controls(root)) {
        if (ui::hasOwnAccessibleName(w)) continue;
        const QString shown = ui::visibleName(w);
        const QString name = nameOnTheBus(w).simplified();
        if (!shown.isEmpty() && name != shown)
            out << QStringLiteral("%1: '%2' is shown as '%3'").arg(describe(w), name, shown);
    }
    return out;
}

QStringList hiddenTabsShown(QWidget* root) {
    QStringList out;
    for (QTabBar* bar : root->findChildren<QTabBar*>()) {
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(bar);
        for (int i = 0; a11y && i < a11y->childCount(); ++i) {
            QAccessibleInterface* tab = a11y->child(i);
            if (!tab || tab->role() != QAccessible::PageTab || tab->state().invisible) continue;
            for (int index = 0; index < bar->count(); ++index)
                if (!bar->isTabVisible(index) && bar->tabText(index) == tab->text(QAccessible::Name))
                    out << (bar->parentWidget() ? bar->parentWidget()->objectName() : QString()) +
                               QStringLiteral(": ") + bar->tabText(index);
        }
    }
    return out;
}

QStringList accessibilityProblems(QWidget* root) {
    QStringList out;
    for (const QString& s : unnamedControls(root)) out << QStringLiteral("unnamed ") + s;
    for (const QString& s : duplicateNames(root)) out << QStringLiteral("duplicate ") + s;
    for (const QString& s : staleNames(root)) out << QStringLiteral("stale ") + s;
    for (const QString& s : hiddenTabsShown(root)) out << QStringLiteral("hidden tab shown ") + s;
    return out;
}
