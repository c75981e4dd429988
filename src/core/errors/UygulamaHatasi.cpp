/*
 * Routes exceptions to one replaceable handler: guarded catches what the work throws and passes it
 * to handleError, which calls the handler that is set or, without one, writes to standard error.
 */
#include "core/errors/UygulamaHatasi.h"

#include <QObject>
#include <QTextStream>
#include <stdexcept>

namespace core {

namespace {
// Built on first use, so a handler can be set even during static initialization; setting an empty
// one brings back the default.
ErrorHandler& handlerSlot() {
    static ErrorHandler handler;
    return handler;
}
}  // namespace

void setErrorHandler(ErrorHandler handler) { handlerSlot() = std::move(handler); }

void handleError(QObject* sender, const std::exception& error) {
    if (handlerSlot()) {
        handlerSlot()(sender, error);
        return;
    }
    QTextStream(stderr) << (sender ? sender->metaObject()->className() : "") << ": "
                        << QString::fromUtf8(error.what()) << Qt::endl;
}

bool guarded(QObject* sender, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        handleError(sender, e);
    } catch (...) {
        // The handler takes a std::exception, so anything else that is thrown is replaced by one.
        handleError(sender, std::runtime_error("Bilinmeyen hata"));
    }
    return false;
}

}  // namespace core
