#pragma once

#include "core/messages/Messages.h"

#include <QStringList>

// Takes the place of the message windows and keeps what they were asked to show, as
// "kind:text" for warnings and "?text" for questions; questions get `answer`.
class RecordingPrompter : public core::Prompter {
public:
    void warn(const QString& text, core::MessageKind kind) override {
        log << QString("%1:%2").arg(static_cast<int>(kind)).arg(text);
    }
    bool confirm(const QString& text) override {
        log << "?" + text;
        return answer;
    }
    QStringList log;
    bool answer = false;
};

// Installs a RecordingPrompter for the lifetime of the object.
class ScopedPrompter {
public:
    ScopedPrompter() { core::setPrompter(&prompter); }
    ~ScopedPrompter() { core::setPrompter(nullptr); }
    RecordingPrompter prompter;
};
