#pragma once

#include <QString>
#include <functional>

// The two message windows of the program. Every message goes through them, so tests can
// replace what they do with a Prompter of their own.

// kind: 0 success, 1 attention, 2 warning.
void UyariGoster(const QString& text, int kind);
// True only when the user pressed "Evet".
bool OnaySor(const QString& text);

namespace core {

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void warn(const QString& text, int kind) = 0;
    virtual bool confirm(const QString& text) = 0;
};

// The prompter in use; the real windows unless replaced. setPrompter(nullptr) restores them.
Prompter& prompter();
void setPrompter(Prompter* prompter);

}  // namespace core
