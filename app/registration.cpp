/*
 * Fills the global registry with the engine's component types, and with the game's when its header
 * was found at build time. Repeated or concurrent calls register once.
 */
#include "app/registration.h"

#include <mutex>

#include "engine/content/registry.h"
#include "engine/register_engine.h"
#if __has_include("game/register_game.h")
#include "game/register_game.h"
#define ONSLAUGHT_HAS_GAME 1
#endif

namespace app {

void RegisterComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngineComponents(engine::Registry::Global());
#ifdef ONSLAUGHT_HAS_GAME
    game::RegisterGameComponents(engine::Registry::Global());
#endif
  });
}

}  // namespace app
