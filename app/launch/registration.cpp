/*
 * Fills the global registry with the engine's, the SDK's and the game's component types;
 * concurrent callers wait in call_once until the first has finished.
 */
#include "app/launch/registration.h"

#include <mutex>

#include "engine/meta/registry.h"
#include "engine/register_engine.h"
#include "game/register_game.h"
#include "sdk/register_sdk.h"

namespace app {

void RegisterComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngineComponents(engine::Registry::Global());
    sdk::RegisterSdkComponents(engine::Registry::Global());
    game::RegisterGameComponents(engine::Registry::Global());
  });
}

}  // namespace app
