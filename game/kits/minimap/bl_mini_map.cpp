/*
 * Records what the map tracks and which items are gone, returning early when nothing would change
 * so that repeated calls are not logged.
 */
#include "game/kits/minimap/bl_mini_map.h"

#include "engine/core/log.h"

namespace game {

void bl_MiniMap::SetTarget(engine::Handle<engine::GameObject> target) {
  if (m_Target == target) return;
  m_Target = target;
  engine::Debug::Log("MiniMap: tracking " + (target ? target->Path() : std::string("nothing")));
}

void bl_MiniMapItem::DestroyItem() {
  if (removed) return;
  removed = true;
  engine::Debug::Log("MiniMap: item removed: " + gameObject().Path());
}

}  // namespace game
