/*
 * Walks a widget tree and fills in missing accessible names from what the window shows.
 * giveAccessibleNames asks visibleName about each unnamed widget, and that tries Qt's helper
 * buttons, then moves from an inner field to its control, and then tries the caption, the tooltip
 * and the default action's tooltip. The first source with non-empty text wins, so the order of the
 * tests is their priority. No state is kept between calls.
 */
#include "platform/ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace ui {

namespace {

// "&Kaydet" shows as "Kaydet"; "&&" is a literal ampersand.
QString withoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The marker is skipped and the character after it copied unexamined, so "A&&B" gives
        // "A&B". An ampersand at the very end marks nothing and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out += text.at(i);
    }
    return out.simplified();
}

// Tooltips and labels may be rich text; the name is what they show.
QString shownText(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText().simplified()
                                     : text.simplified();
}

QString buddyText(const QWidget* widget) {
    const QWidget* window = widget->window();
    // The whole window is searched, because a label need not share a parent with its buddy. The
    // first match wins.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == widget) return withoutMnemonic(shownText(label->text()));
    return {};
}

// The page's text on the tab bar of the tab widget that holds it.
QString tabText(const QWidget* widget) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page sits two levels below it.
    // Widgets inside a page do not match.
    const auto* stack = qobject_cast<const QStackedWidget*>(widget->parentWidget());
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) return {};
    const int index = tabs->indexOf(const_cast<QWidget*>(widget));
    return index < 0 ? QString() : withoutMnemonic(tabs->tabText(index));
}

QString captionOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // A button's search ends in this branch even without a result; visibleName then goes on to
        // the tooltip.
        if (const QString text = withoutMnemonic(button->text()); !text.isEmpty()) return text;
        if (const auto* tool = qobject_cast<const QToolButton*>(widget); tool && tool->defaultAction())
            return withoutMnemonic(tool->defaultAction()->text());
        return {};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return withoutMnemonic(box->title());
    if (const QString text = tabText(widget); !text.isEmpty()) return text;
    if (const QString text = buddyText(widget); !text.isEmpty()) return text;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->placeholderText().simplified();
    return {};
}

// The field and the pop-up list inside a spin box or combo box are that control to the user.
const QWidget* controlOf(const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)) return p;
    return widget;
}

// Qt's own helper buttons show only a sign; they are named by what they do.
QString helperButtonName(const QWidget* widget) {
    // Both classes are internal to Qt, so there is no public type to cast to and the class name is
    // compared.
    const QLatin1String cls(widget->metaObject()->className());
    if (cls == QLatin1String("QToolBarExtension")) return QStringLiteral("Diğer düğmeler");
    if (cls == QLatin1String("QTableCornerButton")) return QStringLiteral("Tümünü seç");
    return {};
}

}  // namespace

QString visibleName(const QWidget* widget) {
    if (const QString helper = helperButtonName(widget); !helper.isEmpty()) return helper;
    const QWidget* control = controlOf(widget);
    // An inner field repeats the name already set on its control instead of deriving a second one.
    if (control != widget && !control->accessibleName().isEmpty()) return control->accessibleName();
    if (const QString caption = captionOf(control); !caption.isEmpty()) return caption;
    if (const QString hint = shownText(control->toolTip()); !hint.isEmpty()) return hint;
    if (const auto* tool = qobject_cast<const QToolButton*>(control); tool && tool->defaultAction())
        return shownText(tool->defaultAction()->toolTip());
    return {};
}

void giveAccessibleNames(QWidget* root) {
    if (!root) return;
    // findChildren returns descendants only, so the root is listed separately.
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->accessibleName().isEmpty()) continue;
        if (const QString name = visibleName(w); !name.isEmpty()) w->setAccessibleName(name);
    }
}

}  // namespace ui
