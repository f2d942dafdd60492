/*
 * Looks the canvas up on every call, so no stored pointer needs updating after reparenting.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Canvas* Graphic::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
