#include "core/PageRegistry.h"

#include <algorithm>

namespace core {

namespace {

// A second entry of the same name replaces the first.
template <typename T>
void setNamed(QList<std::pair<QString, T>>& list, const QString& name, T value) {
    for (auto& [existing, v] : list)
        if (existing == name) {
            v = std::move(value);
            return;
        }
    list.append({name, std::move(value)});
}

template <typename T>
T named(const QList<std::pair<QString, T>>& list, const QString& name) {
    for (const auto& [existing, v] : list)
        if (existing == name) return v;
    // For the std::function types stored here this is an empty function, so callers must test the
    // result before calling it.
    return {};
}

}  // namespace

void PageRegistry::addPage(PageDefinition page) {
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const PageDefinition& p) { return p.name == page.name; });
    if (it != m_pages.end())
        *it = std::move(page);
    else
        m_pages.append(std::move(page));
}

// The pointer refers into m_pages, so a later addPage() can invalidate it; use it at once rather
// than keep it.
const PageDefinition* PageRegistry::page(const QString& name) const {
    for (const PageDefinition& p : m_pages)
        if (p.name == name) return &p;
    return nullptr;
}

// If two pages list the same tab name, the page registered first wins.
QString PageRegistry::pageOfTab(const QString& tabName) const {
    for (const PageDefinition& p : m_pages)
        for (const TabDefinition& t : p.tabs)
            if (t.name == tabName) return p.name;
    return {};
}

void PageRegistry::setActionHandler(const QString& action, ActionHandler handler) {
    setNamed(m_actionHandlers, action, std::move(handler));
}

PageRegistry::ActionHandler PageRegistry::actionHandler(const QString& action) const {
    return named(m_actionHandlers, action);
}

void PageRegistry::setTabContent(const QString& tabName, TabBuild build) {
    if (TabBuild earlier = named(m_tabContents, tabName))
        build = [earlier = std::move(earlier), later = std::move(build)](QWidget& tab, AppContext& context) {
            earlier(tab, context);
            later(tab, context);
        };
    setNamed(m_tabContents, tabName, std::move(build));
}

PageRegistry::TabBuild PageRegistry::tabContent(const QString& tabName) const { return named(m_tabContents, tabName); }

void PageRegistry::setPlaceContent(const QString& placeName, TabBuild build) {
    setNamed(m_placeContents, placeName, std::move(build));
}

QStringList PageRegistry::placeNames() const {
    QStringList out;
    for (const auto& entry : m_placeContents) out << entry.first;
    return out;
}

PageRegistry::TabBuild PageRegistry::placeContent(const QString& placeName) const {
    return named(m_placeContents, placeName);
}

void PageRegistry::addStartupAction(const QString& step, StartupAction action) {
    m_startupActions.append({step, std::move(action)});
}

// Returns copies, so actions added while the caller runs the list do not disturb it.
QList<PageRegistry::StartupAction> PageRegistry::startupActions(const QString& step) const {
    QList<StartupAction> out;
    for (const auto& [name, action] : m_startupActions)
        if (name == step) out.append(action);
    return out;
}

}  // namespace core
