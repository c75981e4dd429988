#pragma once

#include <QString>
#include <exception>
#include <functional>

class QObject;

namespace core {

// The application-wide handler for errors that no screen operation caught. The event loop
// hands every escaped exception here (see the application's notify); the data module's
// handler replaces the default, which only writes the error to standard error.
using ErrorHandler = std::function<void(QObject* sender, const std::exception& error)>;
void setErrorHandler(ErrorHandler handler);
void handleError(QObject* sender, const std::exception& error);

// Runs work and hands any exception it throws to the handler; true when it ran through.
bool guarded(QObject* sender, const std::function<void()>& work);

}  // namespace core
