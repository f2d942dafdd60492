/*
 * Climbs to the topmost parent, keeping the last canvas met, so objects without one do not end the
 * search.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"

namespace engine {

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  return *root;
}

}  // namespace engine
