#pragma once

#include <QHash>
#include <QSet>
#include <QStackedWidget>
#include <utility>

class QTabWidget;

namespace core {
struct AppContext;
class PageRegistry;
}  // namespace core

namespace app {

// The work area: one empty page per registered page, filled (tabs, then the subsystem's
// content) the first time it is needed, so the window comes up with only what it shows.
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    PageStack(const core::PageRegistry& registry, QWidget* parent);

    // Creates the empty pages; the context is what their build functions get.
    void addPages(core::AppContext& context);
    // The page, built first; nullptr for an unknown name.
    QWidget* page(const QString& pageName);
    QTabWidget* pageTabs(const QString& pageName);
    // A tab by its component name with its index; {nullptr, -1} when no page has it.
    std::pair<QTabWidget*, int> findTab(const QString& tabName);
    QString currentPage() const;

    // Visibility of controls inside pages by objectName, for the pages built now and later.
    void setControlVisibility(const QHash<QString, bool>& visible);

private:
    void applyControlVisibility(QWidget* under) const;

    const core::PageRegistry& m_registry;
    core::AppContext* m_context = nullptr;
    QHash<QString, QWidget*> m_pageByName;
    QSet<QString> m_builtPages;
    QHash<QString, bool> m_controlVisible;
};

}  // namespace app
