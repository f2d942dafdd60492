#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

// A view into the scene. Headless: it holds its settings, and its object's transform is the
// view's pose.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;

  // The earliest enabled camera (on an active object) tagged "MainCamera"; null when none.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
