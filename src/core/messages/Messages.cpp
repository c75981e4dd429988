/*
 * Sends messages and questions to one prompter: the built-in windows, or the one last given to
 * setPrompter.
 */
#include "core/messages/Messages.h"

#include "core/messages/TfrmOnay.h"
#include "core/messages/TfrmUyari.h"
#include "platform/ui/ModalRunner.h"

namespace core {

namespace {

// The real windows, created for each message and freed when it is closed.
class WindowPrompter : public Prompter {
public:
    void warn(const QString& text, MessageKind kind) override {
        TfrmUyari window(text, kind, messageParent());
        showModal(window);
    }
    bool confirm(const QString& text) override {
        TfrmOnay window(text, messageParent());
        // Waits until the window closes; closing it without "Evet" gives Rejected and so counts as
        // no.
        return showModal(window) == QDialog::Accepted;
    }
};

Prompter* g_prompter = nullptr;

}  // namespace

Prompter& prompter() {
    static WindowPrompter windows;
    return g_prompter ? *g_prompter : windows;
}

// Keeps the bare pointer and takes no ownership: p must stay alive until another prompter, or
// nullptr, is set.
void setPrompter(Prompter* p) { g_prompter = p; }

}  // namespace core

void UyariGoster(const QString& text, core::MessageKind kind) { core::prompter().warn(text, kind); }

bool OnaySor(const QString& text) { return core::prompter().confirm(text); }
