#include "platform/ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <algorithm>

namespace ui {

namespace {

// "&Kaydet" shows as "Kaydet"; "&&" is a literal ampersand.
QString withoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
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
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == widget) return withoutMnemonic(shownText(label->text()));
    return {};
}

// The page's text on the tab bar of the tab widget that holds it.
QString tabText(const QWidget* widget) {
    const auto* stack = qobject_cast<const QStackedWidget*>(widget->parentWidget());
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) return {};
    const int index = tabs->indexOf(const_cast<QWidget*>(widget));
    return index < 0 ? QString() : withoutMnemonic(tabs->tabText(index));
}

// "…" or "+" alone says nothing of what the button does; its hint does.
bool saysSomething(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString captionOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (const QString text = withoutMnemonic(button->text()); saysSomething(text)) return text;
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
    const QLatin1String cls(widget->metaObject()->className());
    if (cls == QLatin1String("QToolBarExtension")) return QStringLiteral("Diğer düğmeler");
    if (cls == QLatin1String("QTableCornerButton")) return QStringLiteral("Tümünü seç");
    return {};
}

}  // namespace

QString visibleName(const QWidget* widget) {
    if (const QString helper = helperButtonName(widget); !helper.isEmpty()) return helper;
    const QWidget* control = controlOf(widget);
    if (control != widget && !control->accessibleName().isEmpty()) return control->accessibleName();
    if (const QString caption = captionOf(control); !caption.isEmpty()) return caption;
    if (const QString hint = shownText(control->toolTip()); !hint.isEmpty()) return hint;
    if (const auto* tool = qobject_cast<const QToolButton*>(control); tool && tool->defaultAction())
        return shownText(tool->defaultAction()->toolTip());
    return {};
}

namespace {

// The name giveAccessibleNames gave, to tell it from one the screen set itself.
constexpr char kGivenName[] = "tesviraGivenAccessibleName";

QString givenName(const QWidget* widget) { return widget->property(kGivenName).toString(); }

QString nameOnTheBus(QWidget* widget) {
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
    return a11y ? a11y->text(QAccessible::Name) : QString();
}

void nameWidget(QWidget* widget);

// Names derived from what can change without telling the widget (a hint, a tab's text, a
// label's text) are worked out again when the hint changes and whenever the widget is shown.
class NameRefresher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange || event->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(watched)) nameWidget(w);
        return false;
    }
};

NameRefresher& refresher() {
    static auto* instance = new NameRefresher(qApp);
    return *instance;
}

void nameWidget(QWidget* widget) {
    const QString given = givenName(widget);
    if (!widget->accessibleName().isEmpty() && widget->accessibleName() != given) return;  // the screen's own
    // Where the widget's own accessible name already is what the window shows (a button's
    // text, a check box's, a group's title, a tool button's action), no name is stored, so
    // the name follows every later change of the caption.
    if (!widget->accessibleName().isEmpty()) widget->setAccessibleName({});
    const QString name = visibleName(widget);
    if (name.isEmpty() || nameOnTheBus(widget) == name) {
        if (!given.isEmpty()) widget->setProperty(kGivenName, QVariant());
        return;
    }
    widget->setAccessibleName(name);
    if (given.isEmpty()) widget->installEventFilter(&refresher());
    widget->setProperty(kGivenName, name);
}

}  // namespace

bool hasOwnAccessibleName(const QWidget* widget) {
    return !widget->accessibleName().isEmpty() && widget->accessibleName() != givenName(widget);
}

void giveAccessibleNames(QWidget* root) {
    if (!root) return;
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) nameWidget(w);
}

}  // namespace ui
