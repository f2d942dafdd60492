#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/bounds.h"
#include "engine/physics/ray.h"

namespace engine {

// The world-space solid of a collider: a sphere, an oriented box or a capsule (a segment
// swept by a sphere). Colliders build one from their settings and their object's transform.
struct Shape {
  enum class Kind { Sphere, Box, Capsule };

  Kind kind = Kind::Sphere;
  Vector3 center{0.0f};                         // every kind: the middle of the solid
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box: its orientation
  Vector3 halfExtents{0.0f};                    // box: half its size on its own axes
  Vector3 axis{0.0f, 1.0f, 0.0f};               // capsule: unit direction of its segment
  float halfSegment = 0.0f;                     // capsule: half the segment's length
  float radius = 0.0f;                          // sphere and capsule

  static Shape Sphere(const Vector3& center, float radius);
  static Shape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  // A capsule of total length `height` (caps included) along the unit `axis`; a height below
  // 2 * radius gives a sphere-shaped capsule.
  static Shape Capsule(const Vector3& center, const Vector3& axis, float radius, float height);

  Vector3 segmentStart() const { return center - axis * halfSegment; }
  Vector3 segmentEnd() const { return center + axis * halfSegment; }

  // The smallest world axis-aligned box around the solid.
  Bounds bounds() const;
  // The point of the solid nearest to p (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  bool Contains(const Vector3& p) const;

  // Where a ray with a unit direction enters the solid within maxDistance: the distance along
  // the ray and the outward surface normal there. A ray that starts inside the solid does not
  // hit it.
  bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;

  // Whether two solids share a point; solids that only touch overlap.
  static bool Overlap(const Shape& a, const Shape& b);
};

}  // namespace engine
