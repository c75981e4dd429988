#include "core/PageRegistry.h"

#include <algorithm>

namespace core {

void PageRegistry::addPage(PageDefinition page) {
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const PageDefinition& p) { return p.name == page.name; });
    if (it != m_pages.end())
        *it = std::move(page);
    else
        m_pages.append(std::move(page));
}

const PageDefinition* PageRegistry::page(const QString& name) const {
    for (const PageDefinition& p : m_pages)
        if (p.name == name) return &p;
    return nullptr;
}

QString PageRegistry::pageOfTab(const QString& tabName) const {
    for (const PageDefinition& p : m_pages)
        for (const TabDefinition& t : p.tabs)
            if (t.name == tabName) return p.name;
    return {};
}

void PageRegistry::setActionHandler(const QString& action, ActionHandler handler) {
    for (auto& [name, existing] : m_actionHandlers)
        if (name == action) {
            existing = std::move(handler);
            return;
        }
    m_actionHandlers.append({action, std::move(handler)});
}

PageRegistry::ActionHandler PageRegistry::actionHandler(const QString& action) const {
    for (const auto& [name, handler] : m_actionHandlers)
        if (name == action) return handler;
    return {};
}

void PageRegistry::addStartupAction(const QString& step, StartupAction action) {
    m_startupActions.append({step, std::move(action)});
}

QList<PageRegistry::StartupAction> PageRegistry::startupActions(const QString& step) const {
    QList<StartupAction> out;
    for (const auto& [name, action] : m_startupActions)
        if (name == step) out.append(action);
    return out;
}

}  // namespace core
