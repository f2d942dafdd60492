#include "app/cli.h"

#include <cstdio>

namespace onslaught::app {

int Main(int, char**) {
  std::puts("onslaught: no command yet");
  return 0;
}

}  // namespace onslaught::app
