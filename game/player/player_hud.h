#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

// The player's way to the HUD (the scene's LevelsUIManager): its weapon and key indicators and
// the open-lock button. Without a HUD in the scene every call does nothing.
struct PlayerHud {
  using Control = engine::Handle<engine::GameObject> LevelsUIManager::*;

  // Shows or hides one of the HUD's controls (&LevelsUIManager::GunUI, BatonUI, KeyUI).
  static void Show(Control control, bool shown);
  // LevelsUIManager::EnableKeyButton.
  static void EnableKeyButton(bool enable);
};

}  // namespace game
