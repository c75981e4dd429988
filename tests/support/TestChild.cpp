/*
 * Lets a program run one registered function in place of its normal work when its command line
 * carries a special flag. testChildArguments() builds that flag, and runTestChild() looks the name
 * up and returns the function's exit code, or nullopt when the flag is absent. Names must be
 * registered before that.
 */
#include "TestChild.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr char kFlag[] = "--tesvira_test_child=";

// A local static is created on first call, so registering from another file's static initialiser
// works in whatever order those run.
std::map<std::string, TestChildMain>& children() {
    static std::map<std::string, TestChildMain> registered;
    return registered;
}

}  // namespace

bool registerTestChild(const char* name, TestChildMain main) {
    children()[name] = main;
    return true;
}

QStringList testChildArguments(const char* name) { return {QString::fromLatin1(kFlag) + QString::fromUtf8(name)}; }

std::optional<int> runTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) != 0) continue;
        const std::string name = argv[i] + sizeof kFlag - 1;
        const auto it = children().find(name);
        if (it == children().end()) {
            std::fprintf(stderr, "no test child named '%s'\n", name.c_str());
            return 2;
        }
        return it->second();
    }
    return std::nullopt;
}
