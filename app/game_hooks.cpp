/*
 * Provides a SetNavigatorLevel that ignores both arguments and returns false.
 */
#include "app/game_hooks.h"

#include "engine/core/engine.h"

namespace app {

bool SetNavigatorLevel(engine::Engine& engine, int level) {
  (void)engine;
  (void)level;
  return false;
}

}  // namespace app
