/*
 * Binds the names that scene data uses to LevelsController's members in one chained registration,
 * with the timer's full type at hand for the _timerScript field.
 */
#include "game/timer/register_levels_controller.h"

#include "engine/meta/registry.h"
#include "game/levels/levels_controller.h"
#include "game/timer/timer.h"

namespace game {

void RegisterLevelsControllerComponents(engine::Registry& registry) {
  // Each string is matched by name, so renaming a member should leave its string unchanged.
  registry.Register<LevelsController>("LevelsController")
      .Field("currentLevel", &LevelsController::currentLevel)
      .Field("levelTime", &LevelsController::levelTime)
      .Field("_timerScript", &LevelsController::_timerScript)
      .Field("_text", &LevelsController::_text)
      .Field("ObjectiveText", &LevelsController::ObjectiveText)
      .Op("ActivateLevel", &LevelsController::ActivateLevel)
      .Op("SetTasks", &LevelsController::SetTasks)
      .Op("ChangeTask", &LevelsController::ChangeTask)
      .Op("RateUs", &LevelsController::RateUs);
}

}  // namespace game
