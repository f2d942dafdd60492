// The part of LevelsController that reaches the level's timer.
#include "game/levels/levels_controller.h"
#include "game/timer/timer.h"

namespace game {

void LevelsController::StopTimer() {
  if (_timerScript) _timerScript->SetLevelCompleteTime();
}

}  // namespace game
