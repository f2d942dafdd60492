#include "game/register_game.h"

#include "engine/content/registry.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/scene/loading_controller.h"
#include "game/scene/loading_wheel.h"
#include "game/scene/scene_controller.h"
#include "game/scene/splash_controller.h"
#include "game/scene/splash_screen.h"
#include "game/sound/sound_manager.h"
#include "game/timer/timer.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

namespace {

void RegisterSceneFlow(engine::Registry& registry) {
  registry.Register<SceneController>("SceneController")
      .Field("SceneNumber", &SceneController::SceneNumber)
      .Field("MainMenuSceneNo", &SceneController::MainMenuSceneNo)
      .Field("currentLevel", &SceneController::currentLevel)
      .Field("isLoadingScene", &SceneController::isLoadingScene)
      .Op("NextScene", &SceneController::NextScene)
      .Op("PreviousScene", &SceneController::PreviousScene)
      .Op("GotoMainMenu", &SceneController::GotoMainMenu)
      .Op("GotoScene", &SceneController::GotoScene);
  registry.Register<SplashController>("SplashController")
      .Op("NextScene", &SplashController::NextScene);
  registry.Register<SplashScreen>("SplashScreen")
      .Op("InitializeByteBrew", &SplashScreen::InitializeByteBrew);
  registry.Register<LoadingController>("LoadingController");
  registry.Register<LoadingWheel>("LoadingWheel")
      .Field("loadingWheel", &LoadingWheel::loadingWheel)
      .Field("speed", &LoadingWheel::speed);
}

void RegisterLevelFlow(engine::Registry& registry) {
  registry.Register<GameController>("GameController");
  registry.Register<LevelsController>("LevelsController")
      .Field("currentLevel", &LevelsController::currentLevel)
      .Field("levelTime", &LevelsController::levelTime)
      .Field("_timerScript", &LevelsController::_timerScript)
      .Field("_text", &LevelsController::_text)
      .Field("ObjectiveText", &LevelsController::ObjectiveText)
      .Op("ActivateLevel", &LevelsController::ActivateLevel)
      .Op("SetTasks", &LevelsController::SetTasks)
      .Op("ChangeTask", &LevelsController::ChangeTask)
      .Op("RateUs", &LevelsController::RateUs);
  registry.Register<Timer>("Timer")
      .Field("LevelCompleteTimer", &Timer::LevelCompleteTimer)
      .Field("LevelTime", &Timer::LevelTime)
      .Op("SetLevelCompleteTime", &Timer::SetLevelCompleteTime);
}

void RegisterScreensAndSound(engine::Registry& registry) {
  registry.Register<LevelsUIManager>("LevelsUIManager")
      .Field("Canvases", &LevelsUIManager::Canvases)
      .Field("Screens", &LevelsUIManager::Screens)
      .Field("changeTaskBtn", &LevelsUIManager::changeTaskBtn)
      .Op("LockScreens", &LevelsUIManager::LockScreens)
      .Op("SetActiveScreen", &LevelsUIManager::SetActiveScreen)
      .Op("EnableCanvases", &LevelsUIManager::EnableCanvases);
  registry.Register<SoundManager>("SoundManager")
      .Field("_MusicAudioSources", &SoundManager::_MusicAudioSources)
      .Field("AchievementSound", &SoundManager::AchievementSound)
      .Field("LevelFailClip", &SoundManager::LevelFailClip)
      .Field("SoundAudioSource", &SoundManager::SoundAudioSource)
      .Op("SetAchievementSound", &SoundManager::SetAchievementSound)
      .Op("SetLevelFailSound", &SoundManager::SetLevelFailSound)
      .Op("MuteMusicSounds", &SoundManager::MuteMusicSounds);
}

}  // namespace

void RegisterGameComponents(engine::Registry& registry) {
  RegisterSceneFlow(registry);
  RegisterLevelFlow(registry);
  RegisterScreensAndSound(registry);
}

}  // namespace game
