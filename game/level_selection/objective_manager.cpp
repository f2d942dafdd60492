/*
 * Shows the chosen level's objective text, then, once confirmed, waits under a loading overlay
 * before the navigator moves on. The wait is a delayed call that ok schedules by the name
 * NextScene.
 */
#include "game/level_selection/objective_manager.h"

#include "engine/core/engine.h"
#include "game/scene/scene_controller.h"
#include "game/sdk_link/sdk_link.h"

namespace game {

void ObjectiveManager::Start() {
  if (LoadingScreenUI) LoadingScreenUI->SetActive(false);
  const auto& navigator = SceneController::instance();
  // Level 3 reads entry 2. Without a navigator the index is -1, which fails the range test and
  // leaves the text as it was.
  const int index = navigator ? navigator->currentLevel - 1 : -1;
  if (ObjectiveUI && index >= 0 && index < static_cast<int>(objective_text.size())) {
    ObjectiveUI->SetText(objective_text[static_cast<std::size_t>(index)]);
  }
}

void ObjectiveManager::ok() {
  if (LoadingScreenUI) LoadingScreenUI->SetActive(true);
  engine().SetTimeScale(1.0f);
  Invoke("NextScene", kLoadDelaySeconds);
  SdkLink::hideBigBanner();
}

void ObjectiveManager::NextScene() {
  CancelInvoke();
  if (const auto& navigator = SceneController::instance()) navigator->NextScene();
}

void ObjectiveManager::LockObjects(engine::Handle<engine::GameObject> objectUI, int levelNo) {
  engine::GameObject* o = objectUI.Get();
  if (o == nullptr) return;
  o->SetActive(true);
  for (std::size_t i = 0; i < o->childCount(); ++i) {
    o->child(i).SetActive(static_cast<int>(i) == levelNo - 1);
  }
}

}  // namespace game
