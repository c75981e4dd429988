#pragma once

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace crypto {

enum class CredentialStatus { Ok, NotFound, Unavailable };

// The user's own credential store (the Windows credential store, the Secret Service on
// Linux), one secret per key under a service name. Calls are synchronous.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual CredentialStatus read(const QString& key, QString& secret) = 0;
    virtual CredentialStatus write(const QString& key, const QString& secret) = 0;
    virtual CredentialStatus remove(const QString& key) = 0;
};

// The system's store. A call that gets no answer within `timeout` counts as Unavailable,
// and so does every later call of the same object: a desktop without a store must not make
// the user wait twice.
std::unique_ptr<CredentialStore> systemCredentialStore(const QString& service,
                                                       std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Calls start() and waits, in a local event loop that takes no user input, until sender
// emits signal or the timeout passes. True when the signal came in time.
template <typename Sender, typename Signal>
bool waitForSignal(Sender* sender, Signal signal, const std::function<void()>& start,
                   std::chrono::milliseconds timeout) {
    QEventLoop loop;
    bool arrived = false;
    QObject::connect(sender, signal, &loop, [&arrived, &loop] {
        arrived = true;
        loop.quit();
    });
    start();
    if (!arrived) {
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return arrived;
}

}  // namespace crypto
