/*
 * Moves the game between scenes, one load at a time. Each public request returns at once if
 * `isLoadingScene` is set; otherwise it picks a build index, sets the flag and starts the
 * LoadSceneAsync coroutine, which clears the flag when the load is done. The flag must be set
 * before the coroutine starts, so that a second request in the same frame is refused.
 */
#include "game/scene/scene_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace game {

engine::Handle<SceneController>& SceneController::instance() {
  return engine::LaunchInstance<SceneController>();
}

void SceneController::Awake() {
  MakeSingleton();
}

void SceneController::MakeSingleton() {
  auto& shared = instance();
  if (!shared) {
    shared = engine::Handle<SceneController>(this);
    // The load coroutine runs on this component, so its object has to outlive the scene change to
    // reach the line that clears the flag.
    engine().DontDestroyOnLoad(gameObject());
  } else if (&shared->gameObject() != &gameObject()) {
    engine().Destroy(gameObject());
  }
}

int32_t SceneController::ActiveIndex() const {
  return engine().scenes().GetActiveScene().buildIndex();
}

int32_t SceneController::BuildSceneCount() const {
  return engine().scenes().sceneCountInBuildSettings();
}

int32_t SceneController::getSceneNumber() const {
  return ActiveIndex();
}

void SceneController::NextScene() {
  if (isLoadingScene) return;
  const int32_t index = ActiveIndex();
  // Holds the index being left, even if the request is then refused; GotoScene and GotoMainMenu
  // store the destination.
  SceneNumber = index;
  // With 5 scenes and index 4 active, 5 >= 5 ends the request before the flag is set.
  if (index + 1 >= BuildSceneCount()) {
    engine::Debug::LogWarning("Next scene index " + std::to_string(index + 1) +
                              " does not exist in build settings!");
    return;
  }
  isLoadingScene = true;
  StartCoroutine(LoadSceneAsync(index + 1));
}

void SceneController::PreviousScene() {
  if (isLoadingScene) return;
  const int32_t index = ActiveIndex();
  SceneNumber = index;
  if (index - 1 < 0) {
    engine::Debug::LogWarning("Previous scene index " + std::to_string(index - 1) + " is invalid!");
    return;
  }
  isLoadingScene = true;
  StartCoroutine(LoadSceneAsync(index - 1));
}

void SceneController::GotoMainMenu() {
  if (isLoadingScene) return;
  isLoadingScene = true;
  SceneNumber = MainMenuSceneNo;
  // No range check is made here, so MainMenuSceneNo must be a valid build index.
  StartCoroutine(LoadSceneAsync(MainMenuSceneNo));
}

void SceneController::GotoScene(int32_t _SceneNumber) {
  if (isLoadingScene) return;
  if (_SceneNumber < 0 || _SceneNumber >= BuildSceneCount()) {
    engine::Debug::LogWarning("Scene index " + std::to_string(_SceneNumber) +
                              " is invalid or does not exist in build settings!");
    return;
  }
  SceneNumber = _SceneNumber;
  isLoadingScene = true;
  StartCoroutine(LoadSceneAsync(_SceneNumber));
}

engine::Routine SceneController::LoadSceneAsync(int32_t sceneIndex) {
  engine::Debug::Log("Loading scene: " + std::to_string(sceneIndex));
  auto load = engine().scenes().LoadSceneAsync(sceneIndex);
  // A build index the build does not have starts no load (the scene manager logs the error);
  // such a load never reports done, so the navigator stays busy, as it would waiting on it.
  if (!load) co_return;
  while (!load->isDone()) co_await engine::NextFrame();
  isLoadingScene = false;
}

}  // namespace game
