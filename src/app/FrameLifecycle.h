#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace core { class PageRegistry; }

namespace app {

class TfrmListeMain;

// One step of a sequence: recorded and run only when it applies; a step that returns
// false ends the sequence. After the frame's own work, the actions the subsystems hung on
// the step's name run in the order they were registered; one that closes the program ends
// the sequence too. An error in the step's work or in an action goes to the application's
// handler and the rest goes on, unless the step is one the later ones rest on.
struct LifecycleStep {
    QString name;
    std::function<bool()> applies;  // empty: always
    std::function<bool()> run;      // empty: only the subsystems' actions
    bool endsOnError = false;
};

// The main window's start-up (after the login window) and shutdown sequences, as data.
class FrameLifecycle {
public:
    FrameLifecycle(TfrmListeMain& window, const core::PageRegistry& registry);

    const QList<LifecycleStep>& startupSteps() const { return m_startup; }
    const QList<LifecycleStep>& shutdownSteps() const { return m_shutdown; }

    // Runs the steps in order, appending the names of those that ran to `trace`;
    // false when a step ended the sequence.
    bool run(const QList<LifecycleStep>& steps, QStringList& trace) const;

private:
    void buildStartup();
    void buildShutdown();

    TfrmListeMain& m_window;
    const core::PageRegistry& m_registry;
    QList<LifecycleStep> m_startup;
    QList<LifecycleStep> m_shutdown;
};

}  // namespace app
