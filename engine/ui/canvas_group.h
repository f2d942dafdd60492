#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

// Settings shared by every UI element below an object: interactable off makes the selectables
// below refuse input; blocksRaycasts off lets pointers pass through the graphics below.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // groups further up no longer apply below this one

  // Whether every enabled group on `object` and above it allows interaction (or raycasts).
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
