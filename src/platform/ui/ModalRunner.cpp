#include "ModalRunner.h"

#include <QDialog>
#include <QList>
#include <QPair>

namespace core {

namespace {

struct ModalState {
    ModalRunner runner;
    QList<QPair<int, ModalListener>> listeners;
    int nextId = 1;
    int depth = 0;
};

ModalState& state() {
    static ModalState s;
    return s;
}

void notify(QDialog& dialog, bool opening) {
    // A copy, so a listener may add or remove listeners while being called.
    const auto listeners = state().listeners;
    for (const auto& entry : listeners) entry.second(dialog, opening);
}

// Closes the bracket of listener calls also when the runner throws.
class ModalBracket {
public:
    explicit ModalBracket(QDialog& dialog) : m_dialog(dialog) {
        ++state().depth;
        notify(m_dialog, true);
    }
    ~ModalBracket() {
        --state().depth;
        notify(m_dialog, false);
    }
    ModalBracket(const ModalBracket&) = delete;
    ModalBracket& operator=(const ModalBracket&) = delete;

private:
    QDialog& m_dialog;
};

}  // namespace

int showModal(QDialog& dialog) {
    ModalBracket bracket(dialog);
    const ModalRunner runner = state().runner;  // may be replaced while the dialog runs
    return runner ? runner(dialog) : dialog.exec();
}

void setModalRunner(ModalRunner runner) { state().runner = std::move(runner); }

int addModalListener(ModalListener listener) {
    const int id = state().nextId++;
    state().listeners.append({id, std::move(listener)});
    return id;
}

void removeModalListener(int id) {
    auto& listeners = state().listeners;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == id) {
            listeners.erase(it);
            return;
        }
    }
}

int modalDepth() { return state().depth; }

}  // namespace core
