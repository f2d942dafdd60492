#include "engine/register_engine.h"

#include "engine/content/registry.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
  (void)registry;
}

}  // namespace engine
