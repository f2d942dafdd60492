// The operation of LevelsUIManager that gives the rewarded video's extra time to the level's timer.
#include "engine/core/engine.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/timer/timer.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void LevelsUIManager::GetReward() {
  const auto& game = GameController::instance();
  if (game && game->m_levelController) {
    if (Timer* timer = game->m_levelController->_timerScript.Get()) {
      timer->TimesUp = false;
      timer->LevelTime =
          static_cast<float>(engine().time().timeSinceLevelLoad) + kTimeRewardSeconds;
    }
  }
  Resume();
}

}  // namespace game
