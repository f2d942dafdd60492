/*
 * Passes HUD requests on to the scene's LevelsUIManager, looked up again on each call, so no
 * pointer to it is kept between calls.
 */
#include "game/player/player_hud.h"

#include "game/ui/levels_ui_manager.h"

namespace game {

void PlayerHud::Show(Control control, bool shown) {
  LevelsUIManager* ui = LevelsUIManager::instance().Get();
  if (ui == nullptr) return;
  if (engine::GameObject* o = (ui->*control).Get()) o->SetActive(shown);
}

void PlayerHud::EnableKeyButton(bool enable) {
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) ui->EnableKeyButton(enable);
}

}  // namespace game
