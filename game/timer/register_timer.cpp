/*
 * Binds string names to members of Timer and StarController, so renaming a member here leaves its
 * registered name unchanged unless the string is edited too.
 */
#include "game/timer/register_timer.h"

#include "engine/meta/registry.h"
#include "game/timer/star_controller.h"
#include "game/timer/timer.h"

namespace game {

void RegisterTimerComponents(engine::Registry& registry) {
  registry.Register<Timer>("Timer")
      .Field("LevelCompleteTimer", &Timer::LevelCompleteTimer)
      .Field("LevelTime", &Timer::LevelTime)
      .Op("SetLevelCompleteTime", &Timer::SetLevelCompleteTime);
  // The star operations take no slot argument, which is why each slot has an operation of its own.
  registry.Register<StarController>("StarController")
      .Field("LevelCompleteStarUI", &StarController::LevelCompleteStarUI)
      .Op("PlayStar1", &StarController::PlayStar1)
      .Op("PlayStar2", &StarController::PlayStar2)
      .Op("PlayStar3", &StarController::PlayStar3)
      .Op("SaveStars", &StarController::SaveStars);
}

}  // namespace game
