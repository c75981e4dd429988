#pragma once

#include <QString>
#include <functional>

// The two message windows of the program. Every message goes through them, so tests can
// replace what they do with a Prompter of their own.

namespace core {

// The picture of a UyariGoster window; the numbers are the ones the program has always used.
enum class MessageKind { Success = 0, Attention = 1, Warning = 2 };

}  // namespace core

void UyariGoster(const QString& text, core::MessageKind kind);
// True only when the user pressed "Evet".
bool OnaySor(const QString& text);

namespace core {

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void warn(const QString& text, MessageKind kind) = 0;
    virtual bool confirm(const QString& text) = 0;
};

// The prompter in use; the real windows unless replaced. setPrompter(nullptr) restores them.
Prompter& prompter();
void setPrompter(Prompter* prompter);

}  // namespace core
