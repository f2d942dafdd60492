/*
 * Makes the scene-flow components known to the registry: the navigator, the link that buttons use
 * to reach it, and the splash and loading components. The strings are what scene files and delayed
 * calls use, so they must stay in step with both.
 */
#include "game/scene/register_scene.h"

#include "engine/meta/registry.h"
#include "game/scene/loading_controller.h"
#include "game/scene/loading_wheel.h"
#include "game/scene/scene_controller.h"
#include "game/scene/scene_link.h"
#include "game/scene/splash_controller.h"
#include "game/scene/splash_screen.h"

namespace game {

void RegisterSceneComponents(engine::Registry& registry) {
  // LoadSceneAsync is not exposed by name; named requests go through the four operations, which
  // check and set `isLoadingScene` first.
  registry.Register<SceneController>("SceneController")
      .Field("SceneNumber", &SceneController::SceneNumber)
      .Field("MainMenuSceneNo", &SceneController::MainMenuSceneNo)
      .Field("currentLevel", &SceneController::currentLevel)
      .Field("isLoadingScene", &SceneController::isLoadingScene)
      .Op("NextScene", &SceneController::NextScene)
      .Op("PreviousScene", &SceneController::PreviousScene)
      .Op("GotoMainMenu", &SceneController::GotoMainMenu)
      .Op("GotoScene", &SceneController::GotoScene);
  // Carries the same four operation names as SceneController.
  registry.Register<SceneLink>("SceneLink")
      .Op("NextScene", &SceneLink::NextScene)
      .Op("PreviousScene", &SceneLink::PreviousScene)
      .Op("GotoMainMenu", &SceneLink::GotoMainMenu)
      .Op("GotoScene", &SceneLink::GotoScene);
  // SplashController::Start invokes "NextScene" by this name.
  registry.Register<SplashController>("SplashController")
      .Op("NextScene", &SplashController::NextScene);
  // SplashScreen::Start invokes "InitializeByteBrew" by this name.
  registry.Register<SplashScreen>("SplashScreen")
      .Op("InitializeByteBrew", &SplashScreen::InitializeByteBrew);
  registry.Register<LoadingController>("LoadingController");
  registry.Register<LoadingWheel>("LoadingWheel")
      .Field("loadingWheel", &LoadingWheel::loadingWheel)
      .Field("speed", &LoadingWheel::speed);
}

}  // namespace game
