/*
 * Sets up the mode choice when the scene starts and moves to the neighbouring scenes through the
 * navigator. Without a navigator the two scene methods do nothing.
 */
#include "game/menus/mode_selection_menu_controller.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "game/common/prefs_value.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/open_world.h"
#include "game/scene/scene_controller.h"

namespace game {

void ModeSelectionMenuController::Start() {
  if (storySelectedUI) storySelectedUI->SetActive(false);
  if (openWorldModeUI) openWorldModeUI->SetActive(false);
  if (OpenWorldModeLock) OpenWorldModeLock->SetActive(true);
  // Must run before the read below: it may store the very flag that is tested, so the lock opens
  // on this same visit.
  UnlockOpenWorldWhenAllLevelsAre();
  if (ReadIntPref(OpenWorld::kHasOpenWorldModeKey, 0) != 0 && OpenWorldModeLock) {
    OpenWorldModeLock->SetActive(false);
  }
}

void ModeSelectionMenuController::NextScene() {
  const auto& navigator = SceneController::instance();
  if (!navigator) return;
  // Counts from the active scene's build index, so the level selection must directly follow this
  // scene in the build order.
  navigator->GotoScene(engine().scenes().GetActiveScene().buildIndex() + 1);
}

void ModeSelectionMenuController::PreviousScene() {
  if (const auto& navigator = SceneController::instance()) navigator->PreviousScene();
}

}  // namespace game
