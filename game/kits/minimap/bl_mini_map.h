#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The minimap: it is centred on, and turns with, a tracked target (the active player body).
// Headless, the map is its tracked target and the items placed on it (bl_MiniMapItem).
class bl_MiniMap : public engine::Component {
 public:
  engine::Handle<engine::GameObject> m_Target;  // null: the map stays where it is
  float zoom = 40.0f;                           // world units shown across the map

  // Starts tracking `target` (null stops tracking); logged when the target changes.
  void SetTarget(engine::Handle<engine::GameObject> target);
};

// An icon on the minimap for its object (a destination, a jail, a target). Removing it takes the
// icon off the map for good.
class bl_MiniMapItem : public engine::Component {
 public:
  bool removed = false;

  // Takes the icon off the map (the object itself stays).
  void DestroyItem();
  bool shown() const { return !removed && isActiveAndEnabled(); }
};

}  // namespace game
