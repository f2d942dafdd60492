#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` around `center`, turned with the object's world rotation; each side scales
// by the matching world scale component.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Kind::Box) {}
  Vector3 size{1.0f};

 protected:
  Shape BuildWorldShape() const override;
};

}  // namespace engine
