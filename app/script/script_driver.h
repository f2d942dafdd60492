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

  // Carries out, in file order, every action that is due and not yet done. The pending actions
  // wait in due order, so a frame costs what is due, not what is pending.
  void Step(engine::Engine& engine, platform::WorldDriver& world);

  bool finished() const { return nextByTime_ == byTime_.size() && nextByFrame_ == byFrame_.size(); }
  // Unscaled time of the latest action carried out (0 before any).
  double lastActionTime() const { return lastActionTime_; }

 private:
  void Perform(const ScriptAction& a, engine::Engine& engine, platform::WorldDriver& world);
  std::string Where(const ScriptAction& a) const;

  std::string file_;
  std::vector<ScriptAction> actions_;  // in file order
  // Indexes into actions_ of the lines due at a time and of those due at a frame, each sorted by
  // when they are due (then by file order); the next pending one of each.
  std::vector<std::size_t> byTime_;
  std::vector<std::size_t> byFrame_;
  std::size_t nextByTime_ = 0;
  std::size_t nextByFrame_ = 0;
  std::vector<std::size_t> due_;  // reused by Step
  double lastActionTime_ = 0.0;
};

}  // namespace app
