#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

// Marks an object (and the colliders on it and its descendants) as a moving body. Trigger
// pairs need a rigid body on at least one side. There are no dynamics: no gravity, forces or
// collision response. A body whose velocity is non-zero moves by velocity * deltaTime in each
// physics step, kinematic or not (a kinematic mover); `useGravity` is kept for scene data
// only.
class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  Vector3 velocity{0.0f};
  bool freezeRotation = false;  // the body's rotation is held (scene data and movers' choice)

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other)
      : Component(other),
        isKinematic(other.isKinematic),
        useGravity(other.useGravity),
        velocity(other.velocity),
        freezeRotation(other.freezeRotation) {}

  Vector3 position() const;
  // Moves the body's object to a world position at once.
  void MovePosition(const Vector3& position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  uint64_t joinOrder_ = 0;  // while in the world: when it joined; 0 otherwise
};

}  // namespace engine
