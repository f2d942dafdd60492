/*
 * Makes the props components known to the registry by name, with the fields a scene can set and
 * the operations events can call. Values the components work out for themselves while running are
 * left out.
 */
#include "game/props/register_props.h"

#include "engine/meta/registry.h"
#include "engine/rendering/line_renderer.h"
#include "game/props/debug_animation_events.h"
#include "game/props/prefab_spawner.h"
#include "game/props/sc_fps_counter.h"
#include "game/props/shortest_path_handling.h"
#include "game/props/water_movement.h"

namespace game {

void RegisterPropsComponents(engine::Registry& registry) {
  using S = ShortestPathHandling;
  // `n_path` and `line_renderer_length` are not listed, as path calculation overwrites them.
  registry.Register<S>("ShortestPathHandling")
      .Field("target", &S::target)
      .Field("lineR", &S::lineR)
      .Field("full_screen_line_renderer", &S::full_screen_line_renderer)
      .Field("Yaxis", &S::Yaxis)
      .Op("FullScreenMapPath", &S::FullScreenMapPath);
  // `spawned` is not a scene field because Awake fills it with the copy it makes.
  registry.Register<PrefabSpawner>("PrefabSpawner").Field("prefab", &PrefabSpawner::prefab, true);
  registry.Register<WaterMovement>("WaterMovement")
      .Field("scrollSpeed", &WaterMovement::scrollSpeed);
  registry.Register<DebugAnimationEvents>("DebugAnimationEvents")
      .Op("SoundPlay", &DebugAnimationEvents::SoundPlay);
  registry.Register<SC_FPSCounter>("SC_FPSCounter")
      .Field("updateInterval", &SC_FPSCounter::updateInterval);
}

}  // namespace game
