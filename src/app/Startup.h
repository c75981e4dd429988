#pragma once

#include <QApplication>

namespace app {

// Hands every exception that escapes an event handler to the application-wide handler
// instead of letting it end the program.
class TesviraApplication : public QApplication {
    Q_OBJECT
public:
    TesviraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the program; returns the process exit code.
int run(int argc, char** argv);

}  // namespace app
