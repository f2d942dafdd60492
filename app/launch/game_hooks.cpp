/*
 * Changes game state inside a given engine, entering that engine's scope before touching it.
 */
#include "app/launch/game_hooks.h"

#include "engine/core/engine.h"
#include "game/player/transform_trace.h"
#include "game/scene/scene_controller.h"

namespace app {

bool SetNavigatorLevel(engine::Engine& engine, int level) {
  engine::Engine::Scope scope(engine);
  game::SceneController* navigator = game::SceneController::instance().Get();
  // The level is not remembered, so a navigator created later does not receive it.
  if (navigator == nullptr) return false;
  navigator->currentLevel = level;
  return true;
}

void SetTransformSampling(engine::Engine& engine, double seconds) {
  engine::Engine::Scope scope(engine);
  game::TransformTrace::Settings().period = seconds;
}

}  // namespace app
