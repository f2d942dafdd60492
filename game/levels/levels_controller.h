#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/levels/level.h"

namespace game {

class Timer;

// The level and task flow of the gameplay scene. The children of its object are the level
// objects in level order; the children of a level object are its task objects in play order,
// marked by task name fragments. It shows the chosen level only and walks its tasks one at a
// time; task controllers call ChangeTask when their task is done.
class LevelsController : public engine::Component {
 public:
  static constexpr const char* kLevelsUnlockedKey = "LevelsUnlocked";
  static constexpr const char* kRateUsKey = "RateUs";

  int32_t currentLevel = 2;  // 1-based level being played
  Level m_level;
  std::vector<float> levelTime;  // time limit per level, index = level number - 1
  engine::Handle<Timer> _timerScript;
  engine::Handle<engine::Text> _text;  // the HUD objective line
  std::vector<std::string> ObjectiveText;

  // Takes the level chosen on the navigator (keeping its own value when there is no navigator)
  // and activates it.
  void Start() override;

  // Shows only the level object of currentLevel, sets its task slots and starts the first task.
  void ActivateLevel();
  // Makes the children of `currentLevelObject` the task slots, all inactive.
  void SetTasks(engine::Handle<engine::GameObject> currentLevelObject);
  // Ends the current task and starts the next one, stepping over character slots; after the
  // last one the level is complete. Does nothing once the level is complete.
  void ChangeTask();
  // Shows the rate-us screen after level 3, and after level 7 until the player has rated.
  void RateUs();
  // The number of level objects.
  int32_t totalLevels() const;

 private:
  void ShowObjective();
  // A `task` trace record for the task in `slot`: "started" or "done".
  void TraceTask(std::size_t slot, const char* step);
  void CompleteLevel();
  // Stops the level's timer at the completion time, when there is one (defined with the timer,
  // game/timer/levels_controller_timer.cpp).
  void StopTimer();
};

}  // namespace game
