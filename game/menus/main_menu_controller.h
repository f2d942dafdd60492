#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The main menu: play, the settings and exit dialogs, the rate and more-games links.
class MainMenuController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> SettingScreen;
  engine::Handle<engine::GameObject> ExitScreen;

  // Hides both dialogs; once every story level is unlocked, stores "hasOpenWorldMode" = 1.
  void Start() override;

  // To mode selection, through the navigator.
  void Play();
  // Shows the settings dialog exactly when `shouldClose` is false.
  void Settings(bool shouldClose);
  void Exit();
  void DoExit();
  void DontExit();
  void RateUs();
  void MoreAppsYes();
};

// Stores "hasOpenWorldMode" = 1 when "LevelsUnlocked" is exactly 10; shared by the main menu
// and mode selection.
void UnlockOpenWorldWhenAllLevelsAre();

}  // namespace game
