/*
 * Spins its object every frame until a delayed call, scheduled on enable, shows the HUD and then
 * advances the level.
 */
#include "game/tasks/rotate_camera.h"

#include "engine/core/transform.h"
#include "game/gameplay/game_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void RotateCamera::OnEnable() {
  Invoke("TaskComplete", time);
}

void RotateCamera::Update() {
  transform().Rotate({0.0f, 1.0f, 0.0f}, speed, engine::Space::Self);
}

void RotateCamera::TaskComplete() {
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) ui->EnableCanvases(true);
  AdvanceLevel();
}

}  // namespace game
