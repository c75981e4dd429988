#include "platform/ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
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

// The field and the pop-up list inside a spin box or combo box are that control to the user,
// as the web engine's own widgets are its page.
const QWidget* controlOf(const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            p->inherits("QWebEngineView"))
            return p;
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

namespace {

// A combo box as the bus sees it: named by its label, its current text as its value. (Qt's
// own reports the current text as the name on Linux, so a robot finds the box only by what
// it happens to show.)
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }
    // The pop-up list, and the field of an editable box.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == box()->view()) return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (box()->view() && box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// One tab of a tab bar; a tab switched off is invisible to the bus as it is to the eye.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = m_bar->currentIndex() == m_index;
        s.focused = s.selected && m_bar->hasFocus();
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        return s;
    }
    QRect rect() const override {
        if (!isValid() || !m_bar->isTabVisible(m_index)) return {};
        const QRect r = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return withoutMnemonic(m_bar->tabText(m_index));
        if (t == QAccessible::Description) return m_bar->tabToolTip(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        const QAccessible::State s = state();
        if (action == pressAction() && isValid() && !s.invisible && !s.disabled) m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarAccessible() override {
        for (QAccessible::Id id : std::as_const(m_tabs)) QAccessible::deleteAccessibleInterface(id);
    }
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    // Without a name of its own, the list goes by the tab in front, as Qt's does.
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !own.isEmpty() || bar()->currentIndex() < 0) return own;
        return withoutMnemonic(bar()->tabText(bar()->currentIndex()));
    }
    // The tabs, then the bar's own widgets (its scroll buttons).
    int childCount() const override { return bar()->count() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index >= bar()->count()) return QAccessibleWidget::child(index - bar()->count());
        if (index < 0) return nullptr;
        if (const auto it = m_tabs.constFind(index); it != m_tabs.cend()) return QAccessible::accessibleInterface(*it);
        auto* tab = new TabAccessible(bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        const int own = QAccessibleWidget::indexOfChild(child);
        return own < 0 ? -1 : bar()->count() + own;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < bar()->count(); ++i)
            if (QAccessibleInterface* tab = child(i); tab->rect().contains(x, y)) return tab;
        return nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    // The class name first: Qt asks for objects still being built or torn down (the web
    // engine's items on focus), which must not be touched.
    const bool combo = className == QLatin1String("QComboBox");
    const bool tabBar = className == QLatin1String("QTabBar");
    if (!object || !(combo || tabBar) || !object->isWidgetType()) return nullptr;
    if (combo) return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    return new TabBarAccessible(static_cast<QTabBar*>(object));
}

// After the application's own, so that ours are asked first.
void installAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

// A widget's interface is made the first time anything asks, often while the widget is
// still being built (a combo box's first item), before ours could be installed: such an
// interface is dropped so that ours is made the next time.
void useOwnInterface(QWidget* widget) {
    const bool ours = qobject_cast<QComboBox*>(widget) || qobject_cast<QTabBar*>(widget);
    if (!ours) return;
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
    if (a11y && !dynamic_cast<ComboBoxAccessible*>(a11y) && !dynamic_cast<TabBarAccessible*>(a11y))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a11y));
}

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
    installAccessibleInterfaces();
    // A combo box makes its pop-up list when first asked for it; the bus asks.
    for (QComboBox* box : root->findChildren<QComboBox*>()) box->view();
    if (auto* box = qobject_cast<QComboBox*>(root)) box->view();
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        useOwnInterface(w);
        nameWidget(w);
    }
}

}  // namespace ui
