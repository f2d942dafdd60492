/*
 * Fills a registry with the component types of each engine module, one module after another.
 */
#include "engine/register_engine.h"

#include <mutex>

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/meta/registry.h"
#include "engine/navigation/register_navigation.h"
#include "engine/physics/register_physics.h"
#include "engine/rendering/register_rendering.h"
#include "engine/ui/register_ui.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
  // One flag serves the whole process, so only the first successful call's registry is filled.
  static std::once_flag once;
  // Concurrent callers wait here until the list finishes; if it throws, a later call starts it
  // again.
  std::call_once(once, [&] {
    RegisterPhysicsComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterAudioComponents(registry);
    RegisterUiComponents(registry);
    RegisterRenderingComponents(registry);
  });
}

}  // namespace engine
