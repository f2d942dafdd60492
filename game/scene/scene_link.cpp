/*
 * Relays each request to the surviving navigator, fetched at the moment of the call. The busy and
 * range checks are left to SceneController; without a navigator the request is dropped.
 */
#include "game/scene/scene_link.h"

#include "game/scene/scene_controller.h"

namespace game {

void SceneLink::NextScene() {
  if (const auto& navigator = SceneController::instance()) navigator->NextScene();
}

void SceneLink::PreviousScene() {
  if (const auto& navigator = SceneController::instance()) navigator->PreviousScene();
}

void SceneLink::GotoMainMenu() {
  if (const auto& navigator = SceneController::instance()) navigator->GotoMainMenu();
}

void SceneLink::GotoScene(int32_t sceneNumber) {
  if (const auto& navigator = SceneController::instance()) navigator->GotoScene(sceneNumber);
}

}  // namespace game
