#pragma once

#include <QStringList>
#include <optional>

// A second process of the test program itself, for tests that need one (a lock holder that
// gets killed, a second instance). The child is a function run instead of the tests, so
// CTest never lists, runs or skips it as a test of its own:
//
//   TESVIRA_TEST_CHILD(holdLock) { ...; return 0; }
//   process.start(QCoreApplication::applicationFilePath(), testChildArguments("holdLock"));
//
// It runs inside the program's QApplication; what it returns is the process's exit code.

using TestChildMain = int (*)();

// Used by TESVIRA_TEST_CHILD.
bool registerTestChild(const char* name, TestChildMain main);

// The command-line arguments that make the test program run the child `name`.
QStringList testChildArguments(const char* name);

// For the test program's main: the exit code of the child that the command line names, or
// nothing when it names none.
std::optional<int> runTestChild(int argc, char** argv);

#define TESVIRA_TEST_CHILD(name)                                                                               \
    static int name##TestChild();                                                                              \
    [[maybe_unused]] static const bool name##TestChildRegistered = registerTestChild(#name, &name##TestChild); \
    static int name##TestChild()
