#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/kept.h"
#include "engine/math/vector.h"
#include "engine/physics/bounds.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shape.h"

namespace engine {

class Rigidbody;

// A solid for trigger overlaps and line tests. It takes part while it is enabled on an
// effectively active object: it joins its engine's PhysicsWorld when enabled and leaves it when
// disabled. `center` is an offset in the object's local space; the object's world position,
// rotation and scale place the solid.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{0.0f};

  // The rigid body on this object or the nearest ancestor that has one; null when none.
  Rigidbody* attachedRigidbody() const;
  // Its handle id, kept until the hierarchy's structure changes (the engine's structure
  // version, read by the caller); null when none.
  HandleId attachedRigidbodyId(uint64_t structureVersion) const {
    return body_.At(structureVersion, [this] { return FindBody(); });
  }
  // The world axis-aligned box around the solid.
  const Bounds& bounds() const { return World().box; }
  // The solid in world space, from the current transform. It is built again only after the
  // object's world values or the collider's settings change, so tests over many colliders cost
  // little for those that stand still.
  const Shape& WorldShape() const { return World().shape; }
  // A line test against this collider alone (direction need not be unit length).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);
  // The point of the solid nearest to `point`.
  Vector3 ClosestPoint(const Vector3& point) const { return WorldShape().ClosestPoint(point); }

  void OnEnable() override;
  void OnDisable() override;
  // One destroyed without a disable step (its scene torn down wholesale) leaves its world here.
  ~Collider() override;

 protected:
  // The solid from the transform and the settings. Its centre is the world point of `center`,
  // and only the centre depends on the world position: a move alone only moves the kept solid.
  virtual Shape BuildWorldShape() const = 0;

  // `kind`: the solid the class builds, which tells the world cache what its settings are.
  explicit Collider(Shape::Kind kind) : kind_(kind) {}
  // A copy has the same settings and is not in any world until it is enabled.
  Collider(const Collider& other)
      : Component(other), isTrigger(other.isTrigger), center(other.center), kind_(other.kind_) {}

  // The largest absolute component of the object's world scale: what radii scale by.
  float RadiusScale() const;
  static float RadiusScale(const Vector3& lossyScale);

 private:
  friend class PhysicsWorld;
  // What the solid was built from besides the transform; fields a class does not use stay 0.
  // Compared bit for bit: a value that reads the same as before builds the same solid.
  struct ShapeInputs {
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 0;
  };
  struct WorldCache {
    bool valid = false;
    uint32_t version = 0;  // the transform's world version it was built at
    uint32_t builds = 0;   // counts the builds: a copy of the solid taken at an equal count holds
    ShapeInputs inputs;
    Shape shape;
    Bounds box;
    // The box widened a little for the line tests' cheap check (see PhysicsWorld).
    Vector3 queryMin{0.0f};
    Vector3 queryMax{0.0f};
    // The world position, rotation and scale the solid was built with: while the rotation, the
    // scale and the settings hold, a new world position only moves the solid, and with the
    // position too the solid is the one built before (a transform touched but not moved).
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    // Capsules: the world axis of the rotation above (CapsuleCollider::WorldAxis). While it,
    // the scale and the settings hold, a new rotation only moves the solid.
    Vector3 axis{0.0f};
  };
  const WorldCache& World() const;
  // World() inline, for the loops over every collider (engine/physics/collider_world.h).
  const WorldCache& CurrentWorld() const;
  const WorldCache& Rebuild() const;
  ShapeInputs Inputs() const;
  bool SameInputs() const;
  HandleId FindBody() const;

  Shape::Kind kind_;
  uint64_t joinOrder_ = 0;    // while in the world: when it joined (never reused); 0 otherwise
  mutable WorldCache world_;  // a copy builds its own
  mutable Kept<HandleId, Changes::Structure> body_;  // attachedRigidbody()'s id
};

}  // namespace engine
