/*
 * Position reads and writes go straight to the object's transform, so no copy can drift; enabling
 * and disabling join and leave the engine's PhysicsWorld.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

Vector3 Rigidbody::position() const {
  return transform().position();
}
void Rigidbody::MovePosition(const Vector3& p) {
  transform().SetPosition(p);
}

void Rigidbody::OnEnable() {
  engine().State<PhysicsWorld>().Join(*this);
}
void Rigidbody::OnDisable() {
  engine().State<PhysicsWorld>().Leave(*this);
}

}  // namespace engine
