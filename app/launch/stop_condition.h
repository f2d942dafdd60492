#pragma once

#include <string>
#include <string_view>

namespace app {

// When a launch should stop (`--until`): "scene:NAME" once that scene is activated,
// "time:SECONDS" once the unscaled clock reads that time, "quit" once the app quits.
struct StopCondition {
  enum class Kind { Scene, Time, Quit };

  Kind kind = Kind::Quit;
  std::string scene;
  double seconds = 0.0;

  // Throws InputError naming what was expected.
  static StopCondition Parse(std::string_view text);
  std::string ToString() const;
};

}  // namespace app
