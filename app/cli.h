#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/launch/exit_codes.h"

namespace app {

// The `onslaught` command line, with its output streams (`args` without the program name).
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// main(): the same on the process's streams.
int Main(int argc, char** argv);

}  // namespace app
