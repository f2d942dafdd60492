#include "game/scene/splash_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace game {

void SplashController::Start() {
  Invoke("NextScene", kSplashSeconds);
}

void SplashController::NextScene() {
  auto& scenes = engine().scenes();
  const int next = scenes.GetActiveScene().buildIndex() + 1;
  if (next >= scenes.sceneCountInBuildSettings()) {
    engine::Debug::LogWarning("Next scene index " + std::to_string(next) +
                              " does not exist in build settings!");
    return;
  }
  scenes.LoadSceneAsync(next);
}

}  // namespace game
