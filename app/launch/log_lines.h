#pragma once

#include <string_view>

namespace app {

// Which log lines the progress view shows (--log).
enum class LogLines {
  Warnings,  // default: the warnings and errors of the game and the SDK, repeats folded
  Game,      // the game's warnings and errors, repeats folded
  Sdk,       // the SDK's lines at every level, repeats folded
  All,       // every line at every level, as the trace has them
  None,      // no log lines
};
// "sdk", "game", "all", "none"; throws InputError naming --log otherwise.
LogLines ParseLogLines(std::string_view text);
// Whether a log line is the SDK's: its lines start "Kavaro" or come from its ad and analytics
// helpers (see docs/cli.md).
bool IsSdkLine(std::string_view text);

}  // namespace app
