#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A ball of `radius` around `center`; the radius scales by the largest world scale component.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Kind::Sphere) {}
  float radius = 0.5f;

 protected:
  Shape BuildWorldShape() const override;
};

}  // namespace engine
