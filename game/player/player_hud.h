#pragma once

#include <string_view>

namespace game {

// The player's way to the HUD's weapon and key indicators (LevelsUIManager's GunUI, BatonUI,
// KeyUI and the open-lock button). The indicators are the HUD objects of those names under the
// LevelsUIManager's object; the open-lock button goes through the HUD's EnableKeyButton
// operation.
struct PlayerHud {
  // Shows or hides the HUD object named `indicator` ("GunUI", "BatonUI", "KeyUI").
  static void Show(std::string_view indicator, bool shown);
  // EnableKeyButton(enable) on LevelsUIManager.
  static void EnableKeyButton(bool enable);
};

}  // namespace game
