// The parts of GameController that reach the player rig.
#include "game/gameplay/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/transform_trace.h"

namespace game {

void GameController::LateUpdate() {
  TransformTrace::Sample(*this);
}

PlayerController* CurrentRig() {
  GameController* gc = GameController::instance().Get();
  return gc ? gc->m_playerController.Get() : nullptr;
}

}  // namespace game
