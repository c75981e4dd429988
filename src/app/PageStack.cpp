#include "app/PageStack.h"

#include "core/PageRegistry.h"
#include "platform/ui/AccessibleNames.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

PageStack::PageStack(const core::PageRegistry& registry, QWidget* parent)
    : QStackedWidget(parent), m_registry(registry) {
    setObjectName(QStringLiteral("pgcAnaSayfa"));
}

void PageStack::addPages(core::AppContext& context) {
    m_context = &context;
    for (const core::PageDefinition& def : m_registry.pages()) {
        auto* p = new QWidget(this);
        p->setObjectName(def.name);
        auto* layout = new QVBoxLayout(p);
        layout->setContentsMargins(0, 0, 0, 0);
        addWidget(p);
        m_pageByName.insert(def.name, p);
    }
}

QWidget* PageStack::page(const QString& pageName) {
    QWidget* p = m_pageByName.value(pageName);
    if (!p || m_builtPages.contains(pageName)) return p;
    m_builtPages.insert(pageName);
    const core::PageDefinition* def = m_registry.page(pageName);
    if (!def->tabs.isEmpty()) {
        auto* tabs = new QTabWidget(p);
        tabs->setObjectName(QStringLiteral("pgc") + pageName.mid(3));
        tabs->setDocumentMode(true);
        for (const core::TabDefinition& t : def->tabs) {
            auto* tab = new QWidget(tabs);
            tab->setObjectName(t.name);
            new QVBoxLayout(tab);
            tabs->addTab(tab, t.caption);
            if (t.name == def->firstTab) tabs->setCurrentWidget(tab);
        }
        p->layout()->addWidget(tabs);
    }
    if (def->build) def->build(*p, *m_context);
    for (const core::TabDefinition& t : def->tabs)
        if (const auto content = m_registry.tabContent(t.name))
            if (QWidget* tab = p->findChild<QWidget*>(t.name)) content(*tab, *m_context);
    // Places other parts fill inside this page (the banners on the search page).
    for (const QString& place : m_registry.placeNames())
        if (QWidget* w = p->findChild<QWidget*>(place)) m_registry.placeContent(place)(*w, *m_context);
    // A page built after the view was applied gets its controls' visibility now.
    applyControlVisibility(p);
    ui::giveAccessibleNames(p);
    return p;
}

QTabWidget* PageStack::pageTabs(const QString& pageName) {
    QWidget* p = page(pageName);
    // Direct children only, so a tab widget nested deeper in the content is not taken for the
    // page's own.
    return p ? p->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::pair<QTabWidget*, int> PageStack::findTab(const QString& tabName) {
    QTabWidget* tabs = pageTabs(m_registry.pageOfTab(tabName));
    // This search goes deep, because addTab moves each tab into an inner stack of the tab widget.
    // A tab that is not found gives index -1.
    const int index = tabs ? tabs->indexOf(tabs->findChild<QWidget*>(tabName)) : -1;
    return {index < 0 ? nullptr : tabs, index};
}

QString PageStack::currentPage() const { return currentWidget() ? currentWidget()->objectName() : QString(); }

void PageStack::setControlVisibility(const QHash<QString, bool>& visible) {
    // The new map replaces the old one; a control it no longer names keeps its present state.
    m_controlVisible = visible;
    applyControlVisibility(this);
}

void PageStack::applyControlVisibility(QWidget* under) const {
    for (auto it = m_controlVisible.cbegin(); it != m_controlVisible.cend(); ++it)
        for (QWidget* w : under->findChildren<QWidget*>(it.key())) w->setVisible(it.value());
}

}  // namespace app
