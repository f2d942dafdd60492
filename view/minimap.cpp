/*
 * Paints the map in two layers that share one centre, heading and scale, so the dots land on the
 * scene beneath them. WorldRenderer fills the rectangle first, then the batch collects the dots. A
 * missing rectangle, map component or live target ends the call before drawing.
 */
#include "view/minimap.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/kits/minimap/bl_mini_map.h"

namespace view {

void DrawMinimap(engine::Engine& engine, const Looks& looks, WorldRenderer& world, Batch2D& batch,
                 int width, int height, DrawStats& stats) {
  if (!looks.minimap) return;
  engine::Engine::Scope scope(engine);
  const game::bl_MiniMap* map = engine.FindObjectOfType<game::bl_MiniMap>();
  if (map == nullptr || !map->isActiveAndEnabled()) return;
  const engine::GameObject* target = map->m_Target.Get();
  if (target == nullptr || !target->activeInHierarchy()) return;
  const glm::vec2 screen = engine.State<engine::UiSystem>().screenSize();
  const auto& r = *looks.minimap;
  const float sx = static_cast<float>(width) / screen.x, sy = static_cast<float>(height) / screen.y;
  // The looks measure from the lower left, the window from the top. With sy 0.5, window height
  // 500, r[1] 800 and r[3] 100, y is 500 - 900 * 0.5 = 50.
  const Box2 rect{r[0] * sx, static_cast<float>(height) - (r[1] + r[3]) * sy, r[2] * sx, r[3] * sy};
  const glm::vec3 centre = target->transform().position();
  const glm::vec3 f = target->transform().forward();
  const float heading = std::atan2(f.x, f.z);
  // The floor of 1 keeps the division for scale finite.
  const float across = std::max(map->zoom, 1.0f);
  world.DrawMap(engine, rect, height, centre, glm::degrees(heading), across, stats);
  // Items as dots: their offset from the centre turned into the map's frame.
  const float scale = rect.h / across;
  const float c = std::cos(heading), s = std::sin(heading);
  auto dot = [&](const glm::vec3& p, float size, const Colour& colour) {
    const glm::vec3 d = p - centre;
    // Facing +X gives c = 0 and s = 1, so an item 5 units along +X gets right 0, ahead 5.
    const float right = d.x * c - d.z * s, ahead = d.x * s + d.z * c;
    const float x = rect.x + rect.w / 2 + right * scale, y = rect.y + rect.h / 2 - ahead * scale;
    if (!rect.Contains(x, y)) return;
    batch.Rect({x - size / 2, y - size / 2, size, size}, colour);
  };
  for (const game::bl_MiniMapItem* item : engine.FindObjectsOfType<game::bl_MiniMapItem>()) {
    if (item->shown()) dot(item->transform().position(), 8, {1.0f, 0.3f, 0.2f, 1});
  }
  dot(centre, 9, {1, 1, 1, 1});
}

}  // namespace view
