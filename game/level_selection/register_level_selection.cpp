/*
 * Makes the level-selection screens' components available to the engine's registry and tells the
 * ad showers where to get the current level number. The level source is a lambda, so playedLevel
 * is evaluated when the lambda is called and not during registration. The strip and the list-style
 * menu use the same "LevelsUnlocked" preference key, so changing it in one class separates their
 * progress.
 */
#include "game/level_selection/register_level_selection.h"

#include "engine/meta/registry.h"
#include "game/level_selection/level_menu_controller.h"
#include "game/level_selection/level_selection.h"
#include "game/level_selection/objective_manager.h"
#include "sdk/formats/ad_shower.h"

namespace game {

void RegisterLevelSelectionComponents(engine::Registry& registry) {
  // The screens' ad showers number their level events by the level being played.
  sdk::AdShower::SetLevelSource([] { return static_cast<int>(LevelSelection::playedLevel()); });
  // The button list, level_range and contentTransform are not registered, because Awake, Start and
  // Initialize derive them from the strip object and the stored count. The sprite pairs do come
  // from data and are matched to the buttons by position.
  registry.Register<LevelSelection>("LevelSelection")
      .Field("levels", &LevelSelection::levels, true)
      .Field("buttons_ui", &LevelSelection::buttons_ui)
      .Op("Initialize", &LevelSelection::Initialize)
      .Op("LevelsInfoUpdate", &LevelSelection::LevelsInfoUpdate)
      .Op("SelectLevel", &LevelSelection::SelectLevel)
      .Op("NextScene", &LevelSelection::NextScene)
      .Op("ReturnToMainMenu", &LevelSelection::ReturnToMainMenu)
      .Op("WatchVideo", &LevelSelection::WatchVideo)
      .Op("VideoComplete", &LevelSelection::VideoComplete)
      .Op("onRewardedVideoCompleted", &LevelSelection::onRewardedVideoCompleted);
  // LockObjects takes an object handle and a level number, so whoever invokes it by name has to
  // supply both, unlike ok and NextScene, which take nothing.
  registry.Register<ObjectiveManager>("ObjectiveManager")
      .Field("LoadingScreenUI", &ObjectiveManager::LoadingScreenUI)
      .Field("ObjectiveUI", &ObjectiveManager::ObjectiveUI)
      .Field("objective_text", &ObjectiveManager::objective_text)
      .Op("ok", &ObjectiveManager::ok)
      .Op("NextScene", &ObjectiveManager::NextScene)
      .Op("LockObjects", &ObjectiveManager::LockObjects);
  using L = LevelMenuController;
  // Levels, levelsUnlocked and SetTime are public but not registered, so they can be reached from
  // C++ but not by name through this registration. The four index fields default to 0 through 3
  // and can be changed in data.
  registry.Register<L>("LevelMenuController")
      .Field("Content", &L::Content, true)
      .Field("button_index", &L::button_index)
      .Field("selected_index", &L::selected_index)
      .Field("locks_index", &L::locks_index)
      .Field("rewardedVideo_index", &L::rewardedVideo_index)
      .Field("selected", &L::selected)
      .Field("SelectLevelButton", &L::SelectLevelButton)
      .Field("VideoNotAvailableScreen", &L::VideoNotAvailableScreen)
      .Field("levelImageMiddlePanelParent", &L::levelImageMiddlePanelParent)
      .Field("leveltextRightPanelParent", &L::leveltextRightPanelParent)
      .Field("leveldescriptionRightPanelParent", &L::leveldescriptionRightPanelParent)
      .Op("LockView", &L::LockView)
      .Op("SelectLevel", &L::SelectLevel)
      .Op("NextScene", &L::NextScene)
      .Op("PreviousScene", &L::PreviousScene)
      .Op("GetReward", &L::GetReward)
      .Op("NoRewardForUser", &L::NoRewardForUser)
      .Op("CloseVideoNotAvailableScreen", &L::CloseVideoNotAvailableScreen)
      .Op("WatchVideo", &L::WatchVideo);
}

}  // namespace game
