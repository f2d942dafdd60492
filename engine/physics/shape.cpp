/*
 * Builds spheres, oriented boxes and capsules and answers geometric questions about them: bounds,
 * closest point, containment, ray entry and overlap. The factories normalize their input (unit
 * rotations and axes, no negative sizes), and the tests rely on that without checking again. Box
 * tests first move points into the box's own frame, where it is axis-aligned, and capsule tests
 * treat the shape as a segment with a radius. Distances are compared squared where possible, and
 * touching counts as overlap. The public methods switch on the kind and hand the harder cases to
 * the helpers in the unnamed namespace.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Squared lengths up to this count as zero, so a segment no longer than 1e-6 is handled as a point
// and never used as a divisor.
constexpr float kTinySquared = 1e-12f;

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= kTinySquared) return a;
  // Clamping keeps the result on the segment. With a = (0,0,0), b = (4,0,0) and p = (6,3,0), 24 /
  // 16 = 1.5 becomes 1 and the answer is b.
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Squared distance between the closest points of segments p1-q1 and p2-q2.
float SegmentSegmentSqr(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                        const Vector3& q2) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kTinySquared && e <= kTinySquared) return glm::dot(r, r);
  if (a <= kTinySquared) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTinySquared) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // The closest points of the two infinite lines give s, clamped to the first segment.
      // Parallel lines make denom zero; any s serves as a start then, so 0 is taken and t follows
      // from it.
      s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t falls off the second segment it is pinned to that end, and s must be solved again
      // for the pinned point, or the pair would no longer be the closest.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vector3 d = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(d, d);
}

Vector3 ToBoxLocal(const Shape& box, const Vector3& p) {
  // The conjugate undoes the rotation only because the quaternion has unit length, which
  // Shape::Box ensures.
  return glm::conjugate(box.rotation) * (p - box.center);
}

// Squared distance from a box-local point to the box of half extents h, zero inside or on the
// surface. Only axes where the point sticks out add to it: p = (3, 0.5, -2) with h = (1,1,1) gives
// 4 + 0 + 1 = 5.
float PointAabbSqr(const Vector3& p, const Vector3& h) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float excess = std::fabs(p[i]) - h[i];
    if (excess > 0.0f) sum += excess * excess;
  }
  return sum;
}

// Whether segment a-b (box-local) passes through the box of half extents h.
bool SegmentHitsAabb(const Vector3& a, const Vector3& b, const Vector3& h) {
  const Vector3 d = b - a;
  float tmin = 0.0f;
  float tmax = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // A segment running along this slab never crosses its planes, so dividing would be
    // meaningless: it is either outside for its whole length or not limited by this axis.
    if (std::fabs(d[i]) < 1e-8f) {
      if (std::fabs(a[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - a[i]) / d[i];
    float t2 = (h[i] - a[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

// Squared distance between a segment and a box. The squared distance from a point moving
// along the segment to the box is convex in the segment parameter, so a ternary search finds
// its minimum.
float SegmentBoxSqr(const Shape& box, const Vector3& s0, const Vector3& s1) {
  const Vector3 a = ToBoxLocal(box, s0);
  const Vector3 b = ToBoxLocal(box, s1);
  const Vector3& h = box.halfExtents;
  // A crossing must return exactly zero, since the search below only approaches its minimum and a
  // capsule of radius 0 would then miss.
  if (SegmentHitsAabb(a, b, h)) return 0.0f;
  auto f = [&](float t) { return PointAabbSqr(a + (b - a) * t, h); };
  float lo = 0.0f;
  float hi = 1.0f;
  for (int i = 0; i < 80; ++i) {
    const float m1 = lo + (hi - lo) / 3.0f;
    const float m2 = hi - (hi - lo) / 3.0f;
    // For a convex function the minimum cannot lie beyond the larger of the two samples, so that
    // outer third is dropped. Equal samples have the minimum between them, so dropping the lower
    // third is fine as well.
    if (f(m1) < f(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  // The ends are sampled too, because the search closes in on an end without evaluating it.
  return std::min({f(0.0f), f(1.0f), f((lo + hi) * 0.5f)});
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge-pair axes.
bool BoxBox(const Shape& a, const Shape& b) {
  Vector3 ax[3];
  Vector3 bx[3];
  for (int i = 0; i < 3; ++i) {
    Vector3 e(0.0f);
    e[i] = 1.0f;
    ax[i] = a.rotation * e;
    bx[i] = b.rotation * e;
  }
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(ax[i], bx[j]);
      // The small term keeps near-parallel edge pairs from producing a null axis.
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  }
  // The centre offset is expressed in a's axes, so the tests below need only t, r and the half
  // extents. One axis with a gap proves the boxes apart. The comparisons are strict, so boxes that
  // just touch overlap.
  const Vector3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, ax[0]), glm::dot(d, ax[1]), glm::dot(d, ax[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    // The reach of b along a's axis i. For aligned boxes of half extent 1 it is about 1, so
    // centres 2.5 apart on that axis exceed 1 + 1 and are separated.
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(dist) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // The axis here is the cross product of a's edge i and b's edge j. It is not normalized,
      // because its length scales the distance and both reaches alike.
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(dist) > ra + rb) return false;
    }
  }
  return true;
}

// Entry distance of a ray (unit direction) into a sphere it starts outside of.
bool RaySphere(const Ray& ray, const Vector3& c, float radius, float& t) {
  const Vector3 oc = ray.origin - c;
  const float b = glm::dot(oc, ray.direction);
  const float cc = glm::dot(oc, oc) - radius * radius;
  if (cc < 0.0f) return false;  // inside
  if (b > 0.0f) return false;   // outside and pointing away
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // The smaller root is the entry point. From 5 units straight in front of a ball of radius 2, b =
  // -5, cc = 21 and disc = 4, so t = 5 - 2 = 3. A start on the surface heading inward gives 0.
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

bool RayBox(const Shape& box, const Ray& ray, float& t, Vector3& normal) {
  const Vector3 o = ToBoxLocal(box, ray.origin);
  const Vector3 d = glm::conjugate(box.rotation) * ray.direction;
  const Vector3& h = box.halfExtents;
  // The comparison is strict, so a ray starting on a face is not inside and can still hit at
  // distance 0 when it heads inward.
  if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return false;
  float tNear = -Mathf::Infinity;
  float tFar = Mathf::Infinity;
  int nearAxis = -1;
  float nearSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-8f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is in the box once it has entered every slab, so the last entry gives both the
    // distance and the face. From local (-3,0,0) along +x with half extents 1, t1 = 2 and t2 = 4:
    // the hit is at 2 with normal -x.
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = i;
      nearSign = d[i] > 0.0f ? -1.0f : 1.0f;  // the face the ray meets looks back at it
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // No axis was crossed, or the entry lies behind the origin.
  if (nearAxis < 0 || tFar < 0.0f || tNear < 0.0f) return false;
  Vector3 n(0.0f);
  n[nearAxis] = nearSign;
  t = tNear;
  normal = box.rotation * n;
  return true;
}

bool RayCapsule(const Shape& cap, const Ray& ray, float& t, Vector3& normal) {
  const Vector3 a = cap.segmentStart();
  const Vector3 b = cap.segmentEnd();
  const float r2 = cap.radius * cap.radius;
  {
    const Vector3 q = ClosestOnSegment(ray.origin, a, b);
    if (glm::dot(ray.origin - q, ray.origin - q) < r2) return false;  // inside
  }
  // The side and the two end balls each offer an entry distance, and the smallest is where the ray
  // meets the capsule.
  float best = Mathf::Infinity;
  const Vector3& u = cap.axis;
  const float length = 2.0f * cap.halfSegment;
  if (length > 0.0f) {
    // The side: points whose distance from the axis line is the radius.
    const Vector3 w = ray.origin - a;
    const float du = glm::dot(ray.direction, u);
    const float wu = glm::dot(w, u);
    const Vector3 dPerp = ray.direction - u * du;
    const Vector3 wPerp = w - u * wu;
    const float qa = glm::dot(dPerp, dPerp);
    const float qb = glm::dot(wPerp, dPerp);
    const float qc = glm::dot(wPerp, wPerp) - r2;
    const float disc = qb * qb - qa * qc;
    // A ray almost parallel to the axis has no usable side equation and can only enter through an
    // end ball.
    if (qa > kTinySquared && disc >= 0.0f) {
      const float side = (-qb - std::sqrt(disc)) / qa;
      // Height of the side hit above the segment's start. Outside 0 to length it lies on the
      // endless cylinder but not on the capsule, so it is discarded.
      const float s = wu + side * du;
      if (side >= 0.0f && s >= 0.0f && s <= length) best = side;
    }
  }
  float capT = 0.0f;
  if (RaySphere(ray, a, cap.radius, capT)) best = std::min(best, capT);
  if (length > 0.0f && RaySphere(ray, b, cap.radius, capT)) best = std::min(best, capT);
  if (!(best < Mathf::Infinity)) return false;
  t = best;
  const Vector3 p = ray.GetPoint(t);
  const Vector3 n = p - ClosestOnSegment(p, a, b);
  const float len = glm::length(n);
  // With radius 0 the hit lies on the segment itself and has no outward direction, so the normal
  // faces back along the ray.
  normal = len > 0.0f ? n / len : -ray.direction;
  return true;
}

}  // namespace

Shape Shape::Sphere(const Vector3& center, float radius) {
  Shape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = std::max(0.0f, radius);
  return s;
}

Shape Shape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  s.rotation = glm::normalize(rotation);
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

Shape Shape::Capsule(const Vector3& center, const Vector3& axis, float radius, float height) {
  Shape s;
  s.kind = Kind::Capsule;
  s.center = center;
  const float len = glm::length(axis);
  s.axis = len > 0.0f ? axis / len : Vector3(0.0f, 1.0f, 0.0f);
  s.radius = std::max(0.0f, radius);
  // The height includes both round ends: height 4 with radius 0.5 leaves a half segment of 1.5. A
  // height below the diameter leaves 0, which makes the capsule a ball.
  s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
  return s;
}

Bounds Shape::bounds() const {
  switch (kind) {
    case Kind::Sphere:
      return Bounds{center, Vector3(radius)};
    case Kind::Box: {
      Vector3 e(0.0f);
      for (int i = 0; i < 3; ++i) {
        Vector3 unit(0.0f);
        unit[i] = 1.0f;
        // Each rotated edge adds its absolute reach per world axis. A box of half extents 1 turned
        // 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
        e += glm::abs(rotation * unit) * halfExtents[i];
      }
      return Bounds{center, e};
    }
    case Kind::Capsule:
      return Bounds{center, glm::abs(axis) * halfSegment + Vector3(radius)};
  }
  return Bounds{center, Vector3(0.0f)};
}

Vector3 Shape::ClosestPoint(const Vector3& p) const {
  switch (kind) {
    case Kind::Sphere: {
      const Vector3 d = p - center;
      const float len = glm::length(d);
      // A point inside is its own closest point. As the radius is never negative, this also
      // catches len = 0 before the division.
      return len <= radius ? p : center + d * (radius / len);
    }
    case Kind::Box: {
      const Vector3 local = glm::clamp(ToBoxLocal(*this, p), -halfExtents, halfExtents);
      return center + rotation * local;
    }
    case Kind::Capsule: {
      const Vector3 q = ClosestOnSegment(p, segmentStart(), segmentEnd());
      const Vector3 d = p - q;
      const float len = glm::length(d);
      return len <= radius ? p : q + d * (radius / len);
    }
  }
  return center;
}

bool Shape::Contains(const Vector3& p) const {
  switch (kind) {
    case Kind::Sphere:
      return glm::dot(p - center, p - center) <= radius * radius;
    case Kind::Box:
      return PointAabbSqr(ToBoxLocal(*this, p), halfExtents) <= 0.0f;
    case Kind::Capsule: {
      const Vector3 d = p - ClosestOnSegment(p, segmentStart(), segmentEnd());
      return glm::dot(d, d) <= radius * radius;
    }
  }
  return false;
}

bool Shape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
  // Written as a negation so that a NaN distance is refused along with negative ones; infinity
  // passes.
  if (!(maxDistance >= 0.0f)) return false;
  float t = 0.0f;
  Vector3 n(0.0f);
  bool hit = false;
  switch (kind) {
    case Kind::Sphere:
      hit = RaySphere(ray, center, radius, t);
      if (hit) {
        const Vector3 d = ray.GetPoint(t) - center;
        const float len = glm::length(d);
        n = len > 0.0f ? d / len : -ray.direction;
      }
      break;
    case Kind::Box:
      hit = RayBox(*this, ray, t, n);
      break;
    case Kind::Capsule:
      hit = RayCapsule(*this, ray, t, n);
      break;
  }
  // The outputs are written only after this check, so a miss leaves the caller's distance and
  // normal untouched.
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = n;
  return true;
}

bool Shape::Overlap(const Shape& first, const Shape& second) {
  // Ordering the pair by kind means each mix is handled once. The switch depends on the enum
  // running Sphere, Box, Capsule; another order would send pairs to the wrong test.
  const bool swap = first.kind > second.kind;
  const Shape& a = swap ? second : first;
  const Shape& b = swap ? first : second;
  switch (a.kind) {
    case Kind::Sphere:
      switch (b.kind) {
        case Kind::Sphere: {
          const float r = a.radius + b.radius;
          return glm::dot(a.center - b.center, a.center - b.center) <= r * r;
        }
        case Kind::Box:
          return PointAabbSqr(ToBoxLocal(b, a.center), b.halfExtents) <= a.radius * a.radius;
        case Kind::Capsule: {
          const Vector3 d = a.center - ClosestOnSegment(a.center, b.segmentStart(), b.segmentEnd());
          const float r = a.radius + b.radius;
          return glm::dot(d, d) <= r * r;
        }
      }
      break;
    case Kind::Box:
      if (b.kind == Kind::Box) return BoxBox(a, b);
      // The capsule meets the box when its core segment comes within its radius.
      return SegmentBoxSqr(a, b.segmentStart(), b.segmentEnd()) <= b.radius * b.radius;
    case Kind::Capsule: {
      const float r = a.radius + b.radius;
      return SegmentSegmentSqr(a.segmentStart(), a.segmentEnd(), b.segmentStart(),
                               b.segmentEnd()) <= r * r;
    }
  }
  return false;
}

}  // namespace engine
