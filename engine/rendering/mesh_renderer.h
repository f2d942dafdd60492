#pragma once

#include "engine/core/component.h"
#include "engine/rendering/material.h"

namespace engine {

// Shows its object's mesh while it is enabled. Headless: there is no mesh, only the on/off
// state (the component's enabled flag) and the material's values, which code may hide, show
// and change.
class MeshRenderer : public Component {
 public:
  Material material;
};

}  // namespace engine
