#include "game/timer/register_timer.h"

#include "engine/meta/registry.h"
#include "game/timer/timer.h"

namespace game {

void RegisterTimerComponents(engine::Registry& registry) {
  registry.Register<Timer>("Timer")
      .Field("LevelCompleteTimer", &Timer::LevelCompleteTimer)
      .Field("LevelTime", &Timer::LevelTime)
      .Op("SetLevelCompleteTime", &Timer::SetLevelCompleteTime);
}

}  // namespace game
