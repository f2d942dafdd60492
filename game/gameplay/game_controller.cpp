#include "game/gameplay/game_controller.h"

#include "engine/core/launch_instance.h"

namespace game {

// Awake and AdvanceLevel, which reach the level flow, are defined with it
// (game/levels/game_controller_levels.cpp); LateUpdate and CurrentRig, which reach the player rig,
// with the rig (game/player/game_controller_rig.cpp).

engine::Handle<GameController>& GameController::instance() {
  return engine::LaunchInstance<GameController>();
}

}  // namespace game
