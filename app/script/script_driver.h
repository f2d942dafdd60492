#pragma once

#include <string>
#include <vector>

#include "app/script/script.h"

namespace engine {
class Engine;
}
namespace platform {
class WorldDriver;
}

namespace app {

// Plays the lines of a script meant for one launch. Frame point: the input step, after the
// input state's BeginFrame() and before the UI processes clicks.
class ScriptDriver {
 public:
  // Keeps the actions for launch `launch` (1-based): those without a launch prefix and those
  // prefixed with that number.
  ScriptDriver(const Script& script, int launch);

  // Carries out, in file order, every action that is due and not yet done.
  void Step(engine::Engine& engine, platform::WorldDriver& world);

  bool finished() const { return remaining_ == 0; }
  // Unscaled time of the latest action carried out (0 before any).
  double lastActionTime() const { return lastActionTime_; }

 private:
  void Perform(const ScriptAction& a, engine::Engine& engine, platform::WorldDriver& world);
  std::string Where(const ScriptAction& a) const;

  std::string file_;
  std::vector<ScriptAction> actions_;
  std::vector<bool> done_;
  std::size_t remaining_ = 0;
  double lastActionTime_ = 0.0;
};

}  // namespace app
