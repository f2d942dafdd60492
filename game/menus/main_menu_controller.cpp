/*
 * Handles the main menu's buttons by toggling the two dialogs, asking the scene navigator to move
 * on, or passing store links to a temporary CommonScript. Dialog handles and the navigator are
 * checked before use, so an unset one turns its action into a no-op.
 */
#include "game/menus/main_menu_controller.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "game/common/prefs_value.h"
#include "game/menus/common_script.h"
#include "game/menus/open_world.h"
#include "game/scene/scene_controller.h"

namespace game {

void UnlockOpenWorldWhenAllLevelsAre() {
  // LevelsController stores the next level's number, so with ten level objects finishing level 9
  // gives the 10 tested here. Nothing is written otherwise, so an earlier unlock stays.
  if (ReadIntPref(OpenWorld::kLevelsUnlockedKey, 0) == OpenWorld::kAllLevels) {
    engine::Engine::Current().prefs().SetInt(OpenWorld::kHasOpenWorldModeKey, 1);
  }
}

void MainMenuController::Start() {
  if (SettingScreen) SettingScreen->SetActive(false);
  if (ExitScreen) ExitScreen->SetActive(false);
  UnlockOpenWorldWhenAllLevelsAre();
}

void MainMenuController::Play() {
  if (const auto& navigator = SceneController::instance()) navigator->NextScene();
}

void MainMenuController::Settings(bool shouldClose) {
  if (SettingScreen) SettingScreen->SetActive(!shouldClose);
}

void MainMenuController::Exit() {
  if (ExitScreen) ExitScreen->SetActive(true);
}

void MainMenuController::DoExit() {
  engine().Quit();
}

void MainMenuController::DontExit() {
  if (ExitScreen) ExitScreen->SetActive(false);
}

void MainMenuController::RateUs() {
  CommonScript().RateUs();
}

void MainMenuController::MoreAppsYes() {
  CommonScript().MoreApps();
}

}  // namespace game
