// The parts of GameController that reach the level flow.
#include "engine/core/engine.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_layers.h"
#include "game/levels/levels_controller.h"

namespace game {

// Keeps the level flow as a handle, so HasLevelFlow and AdvanceLevel test that handle and do not
// search the children again.
void GameController::Awake() {
  instance() = engine::Handle<GameController>(this);
  NameGameLayers();
  m_levelController =
      engine::Handle<LevelsController>(GetComponentInChildren<LevelsController>(true));
  if (shootingBoardsParent) shootingBoardsParent->SetActive(false);
}

bool GameController::HasLevelFlow() const {
  return static_cast<bool>(m_levelController);
}

// Does nothing without a game controller or a level flow, so callers such as the pick-ups need no
// check of their own.
void AdvanceLevel() {
  GameController* gc = GameController::instance().Get();
  if (gc != nullptr && gc->m_levelController) gc->m_levelController->ChangeTask();
}

}  // namespace game
