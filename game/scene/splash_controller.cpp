/*
 * Schedules NextScene by name, so the string must match the registered operation. Control then
 * passes to the navigator if there is one; otherwise the range check and the load are done here.
 */
#include "game/scene/splash_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/scene/scene_controller.h"

namespace game {

void SplashController::Start() {
  Invoke("NextScene", kSplashSeconds);
}

void SplashController::NextScene() {
  // Through the run's navigator, so its one-load-at-a-time rule holds for the splash too.
  if (const auto& navigator = SceneController::instance()) {
    navigator->NextScene();
    return;
  }
  auto& scenes = engine().scenes();
  const int next = scenes.GetActiveScene().buildIndex() + 1;
  // With 3 scenes and index 2 active, next is 3 and no load starts.
  if (next >= scenes.sceneCountInBuildSettings()) {
    engine::Debug::LogWarning("Next scene index " + std::to_string(next) +
                              " does not exist in build settings!");
    return;
  }
  scenes.LoadSceneAsync(next);
}

}  // namespace game
