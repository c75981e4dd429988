#pragma once

namespace app {

// Runs the program; returns the process exit code.
int run(int argc, char** argv);

}  // namespace app
