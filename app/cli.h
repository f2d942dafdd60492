#pragma once

namespace onslaught::app {

// The `onslaught` command line.
int Main(int argc, char** argv);

}  // namespace onslaught::app
