#include "game/ui/levels_ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "game/sound/sound_manager.h"

namespace game {

engine::Handle<LevelsUIManager>& LevelsUIManager::instance() {
  return engine::LaunchInstance<LevelsUIManager>();
}

void LevelsUIManager::Awake() {
  if (changeTaskBtn) changeTaskBtn->SetActive(false);
  instance() = engine::Handle<LevelsUIManager>(this);
}

void LevelsUIManager::LockScreens(ScreenName _screenName) {
  for (const DialogScreen& s : Screens) {
    if (s.ScreenObject) s.ScreenObject->SetActive(s._ScreenName == _screenName);
  }
  if (_screenName == ScreenName::TimesUpScreen || _screenName == ScreenName::GameOverScreen) {
    if (auto& sound = SoundManager::instance()) sound->SetLevelFailSound();
  }
}

void LevelsUIManager::SetActiveScreen(ScreenName _screenName) {
  for (const DialogScreen& s : Screens) {
    if (s._ScreenName == _screenName && s.ScreenObject) s.ScreenObject->SetActive(true);
  }
}

void LevelsUIManager::EnableCanvases(bool shouldEnable) {
  for (const auto& canvas : Canvases) {
    if (canvas) canvas->SetActive(shouldEnable);
  }
  gameObject().SetActive(shouldEnable);
}

}  // namespace game
