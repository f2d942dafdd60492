#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody>();
}

const Collider::WorldCache& Collider::World() const {
  return CurrentWorld();
}

const Collider::WorldCache& Collider::Rebuild() const {
  const Transform& t = transform();
  // Every class places its solid's centre (and so its box's) at the world point of `center`,
  // and nothing else of the solid depends on the world position.
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  const bool sameForm = world_.valid && SameInputs() && detail::SameBits(scale, world_.scale);
  const bool sameTurn = sameForm && detail::SameBits(rotation, world_.rotation);
  if (sameTurn && detail::SameBits(position, world_.position)) {
    // The same world values and settings build the same solid: it holds, and so do copies of
    // it taken at the current count of builds.
    world_.version = t.worldVersion();
    return world_;
  }
  // A capsule's solid depends on the rotation only through its axis, so a turn about that axis
  // (a walker turning on the spot) only moves it, like a new position.
  // With the rotation as it was, the axis is the one kept with it.
  Vector3 axis = sameTurn ? world_.axis : Vector3(0.0f);
  bool sameAxis = false;
  if (kind_ == Shape::Kind::Capsule && !sameTurn) {
    axis =
        CapsuleCollider::WorldAxis(rotation, static_cast<const CapsuleCollider&>(*this).direction);
    sameAxis = sameForm && detail::SameBits(axis, world_.axis);
  }
  if (sameTurn || sameAxis) {
    world_.shape.center = t.TransformPoint(center);
    world_.box.center = world_.shape.center;
  } else {
    world_.shape = BuildWorldShape();  // reads the world values, so the version read next holds
    world_.box = world_.shape.bounds();
    world_.inputs = Inputs();
    world_.scale = scale;
  }
  world_.position = position;
  world_.rotation = rotation;
  world_.axis = axis;
  // Widened so that rounding in the line tests' cheap check never clears a collider the exact
  // test would hit.
  const Bounds& box = world_.box;
  const Vector3 slack = glm::abs(box.center) * 1e-4f + box.extents * 1e-3f + Vector3(1e-3f);
  world_.queryMin = box.min() - slack;
  world_.queryMax = box.max() + slack;
  world_.version = t.worldVersion();
  world_.valid = true;
  ++world_.builds;
  return world_;
}

// The classes are known here, so the settings are read without a call per class.
Collider::ShapeInputs Collider::Inputs() const {
  ShapeInputs in;
  in.center = center;
  switch (kind_) {
    case Shape::Kind::Box:
      in.size = static_cast<const BoxCollider&>(*this).size;
      break;
    case Shape::Kind::Sphere:
      in.radius = static_cast<const SphereCollider&>(*this).radius;
      break;
    case Shape::Kind::Capsule: {
      const auto& c = static_cast<const CapsuleCollider&>(*this);
      in.radius = c.radius;
      in.height = c.height;
      in.direction = c.direction;
      break;
    }
  }
  return in;
}

HandleId Collider::FindBody() const {
  const Rigidbody* rb = attachedRigidbody();
  return rb != nullptr ? rb->handleId() : HandleId{};
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  const float len = glm::length(ray.direction);
  if (!(len > 0.0f)) return false;
  const Ray unit{ray.origin, ray.direction / len};
  float distance = 0.0f;
  Vector3 normal(0.0f);
  if (!WorldShape().Raycast(unit, maxDistance, distance, normal)) return false;
  hit.point = unit.GetPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = Handle<Collider>(this);
  return true;
}

void Collider::OnEnable() {
  engine().State<PhysicsWorld>().Join(*this);
}
void Collider::OnDisable() {
  engine().State<PhysicsWorld>().Leave(*this);
}
Collider::~Collider() {
  // Only a member of a live world has an order: the world clears it when it goes first.
  if (joinOrder_ != 0) engine().State<PhysicsWorld>().Leave(*this);
}

float Collider::RadiusScale() const {
  return RadiusScale(transform().lossyScale());
}
float Collider::RadiusScale(const Vector3& lossyScale) {
  const Vector3 s = glm::abs(lossyScale);
  return std::max({s.x, s.y, s.z});
}

}  // namespace engine
