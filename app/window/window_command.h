#pragma once

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// The options of `onslaught window` as typed.
struct WindowArgs {
  std::string world, content, script, trace, prefs, keymap;
  std::string seed = "1";
  std::string scene, level, launches = "1", size = "1200x540", speed = "1";
  std::vector<std::string> until, screenshots;
  bool autopilot = false, noAutopilot = false, fullscreen = false, quiet = false, inspector = false;
  bool unlockAll = false;
};

// Adds the `window` subcommand to the command line.
void AddWindowCommand(CLI::App& cli, WindowArgs& args);
// Runs it: the exit code. Bad input throws as `play`'s does; no display exits 2 naming xvfb-run.
int RunWindowCommand(const CLI::App& command, const WindowArgs& args, std::ostream& out,
                     std::ostream& err);

}  // namespace app
