/*
 * Registers the collider kinds and the rigid body with the registry, each under a string name and
 * with its fields as named member pointers. The settings the colliders have in common go through
 * one template, which hands back the builder so that the caller can chain the fields of its own
 * kind.
 */
#include "engine/physics/register_physics.h"

#include <string>
#include <utility>

#include "engine/meta/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

// The settings every collider kind shares.
template <class T>
Registry::Builder<T> RegisterCollider(Registry& registry, std::string name) {
  auto builder = registry.Register<T>(std::move(name));
  // These members are named through Collider, so the casts turn them into member pointers of T,
  // the class this builder was made for.
  builder.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
      .Field("center", static_cast<Vector3 T::*>(&Collider::center));
  return builder;
}

}  // namespace

void RegisterPhysicsComponents(Registry& registry) {
  RegisterCollider<SphereCollider>(registry, "SphereCollider")
      .Field("radius", &SphereCollider::radius);
  RegisterCollider<BoxCollider>(registry, "BoxCollider").Field("size", &BoxCollider::size);
  RegisterCollider<CapsuleCollider>(registry, "CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  registry.Register<Rigidbody>("Rigidbody")
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("velocity", &Rigidbody::velocity)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace engine
