/*
 * Keeps one handle to the scene's GameController, set in Awake, through which the free functions
 * reach the player rig and the level flow.
 */
#include "game/gameplay/game_controller.h"

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "game/gameplay/game_layers.h"
#include "game/gameplay/transform_trace.h"
#include "game/levels/levels_controller.h"
#include "game/player/player_controller.h"

namespace game {

engine::Handle<GameController>& GameController::instance() {
  return engine::LaunchInstance<GameController>();
}

void GameController::Awake() {
  // A GameController that wakes later replaces the earlier one here.
  instance() = engine::Handle<GameController>(this);
  NameGameLayers();
  m_levelController =
      engine::Handle<LevelsController>(GetComponentInChildren<LevelsController>(true));
  if (shootingBoardsParent) shootingBoardsParent->SetActive(false);
}

void GameController::LateUpdate() {
  TransformTrace::Sample(*this);
}

// Callers must check for null, for instance before the controller's Awake has run.
PlayerController* CurrentRig() {
  GameController* gc = GameController::instance().Get();
  return gc ? gc->m_playerController.Get() : nullptr;
}

// Without a registered controller or a LevelsController below it, the call does nothing.
void AdvanceLevel() {
  GameController* gc = GameController::instance().Get();
  if (gc != nullptr && gc->m_levelController) gc->m_levelController->ChangeTask();
}

}  // namespace game
