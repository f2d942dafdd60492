/*
 * Binds the string names of the two menu components to their members, so that screen handles can
 * be filled and button actions called by name. Start is left out of the operations, being an
 * override of the component base.
 */
#include "game/menus/register_menus.h"

#include "engine/meta/registry.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mode_selection_menu_controller.h"

namespace game {

void RegisterMenusComponents(engine::Registry& registry) {
  // Settings is the one operation here with an argument: its caller passes true to close the
  // dialog and false to open it.
  registry.Register<MainMenuController>("MainMenuController")
      .Field("SettingScreen", &MainMenuController::SettingScreen)
      .Field("ExitScreen", &MainMenuController::ExitScreen)
      .Op("Play", &MainMenuController::Play)
      .Op("Settings", &MainMenuController::Settings)
      .Op("Exit", &MainMenuController::Exit)
      .Op("DoExit", &MainMenuController::DoExit)
      .Op("DontExit", &MainMenuController::DontExit)
      .Op("RateUs", &MainMenuController::RateUs)
      .Op("MoreAppsYes", &MainMenuController::MoreAppsYes);
  // The three handles are the objects Start shows or hides; an unset one is skipped there.
  registry.Register<ModeSelectionMenuController>("ModeSelectionMenuController")
      .Field("OpenWorldModeLock", &ModeSelectionMenuController::OpenWorldModeLock)
      .Field("storySelectedUI", &ModeSelectionMenuController::storySelectedUI)
      .Field("openWorldModeUI", &ModeSelectionMenuController::openWorldModeUI)
      .Op("NextScene", &ModeSelectionMenuController::NextScene)
      .Op("PreviousScene", &ModeSelectionMenuController::PreviousScene);
}

}  // namespace game
