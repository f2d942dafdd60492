#include "game/scene/loading_controller.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

namespace game {

void LoadingController::Start() {
  StartCoroutine(LoadNextScene());
}

engine::Routine LoadingController::LoadNextScene() {
  auto& scenes = engine().scenes();
  auto load = scenes.LoadSceneAsync(scenes.GetActiveScene().buildIndex() + 1);
  if (!load) co_return;  // the scene manager has logged the missing index
  while (!load->isDone()) co_await engine::NextFrame();
}

}  // namespace game
