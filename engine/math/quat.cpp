#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Engine angles go to [0, 360) with -0 and rounding up to 360 folded to 0.
float WrapDegrees(float radians) {
  return Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
}

// Entries (row, column) of |q|^2 * R, where R = Ry * Rx * Rz, in double precision and the
// homogeneous matrix form (every entry scaled by |q|^2, so no "1 - 2(...)" term assumes unit
// length): near pitch +-90 the angles come from entries of size cos(pitch), where float rounding
// or a norm off by one ulp would cost tenths of a degree.
struct Entries {
  double norm;
  double r00, r02, r10, r11, r12, r20, r22;
  double cosPitch;  // r12 = -sin(pitch); r10 = cos(pitch)sin(roll), r11 = cos(pitch)cos(roll)
  bool locked() const { return !(cosPitch > 1e-6 * norm); }  // gimbal lock
};

[[gnu::always_inline]] inline Entries EntriesOf(const Quaternion& q) {
  const double x = q.x;
  const double y = q.y;
  const double z = q.z;
  const double w = q.w;
  Entries e{};
  e.norm = x * x + y * y + z * z + w * w;
  e.r00 = w * w + x * x - y * y - z * z;
  e.r02 = 2.0 * (x * z + w * y);
  e.r10 = 2.0 * (x * y + w * z);
  e.r11 = w * w - x * x + y * y - z * z;
  e.r12 = 2.0 * (y * z - w * x);
  e.r20 = 2.0 * (x * z - w * y);
  e.r22 = w * w - x * x - y * y + z * z;
  e.cosPitch = std::sqrt(e.r10 * e.r10 + e.r11 * e.r11);
  return e;
}

// At gimbal lock yaw and roll turn about the same axis; all of it is kept in yaw.
double YawOf(const Entries& e) {
  return e.locked() ? std::atan2(-e.r20, e.r00) : std::atan2(e.r02, e.r22);
}

}  // namespace

Quaternion Quat::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f;
  float hy = y * Mathf::Deg2Rad * 0.5f;
  float hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::cos(hx), std::sin(hx), 0.0f, 0.0f);
  Quaternion qy(std::cos(hy), 0.0f, std::sin(hy), 0.0f);
  Quaternion qz(std::cos(hz), 0.0f, 0.0f, std::sin(hz));
  return qy * qx * qz;
}

Quaternion Quat::Euler(const Vector3& degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quat::EulerAngles(const Quaternion& q) {
  const Entries e = EntriesOf(q);
  if (e.norm < 1e-24) return Vec3::zero;
  const double pitch = std::atan2(-e.r12, e.cosPitch);
  const double roll = e.locked() ? 0.0 : std::atan2(e.r10, e.r11);
  return {WrapDegrees(pitch), WrapDegrees(YawOf(e)), WrapDegrees(roll)};
}

float Quat::Yaw(const Quaternion& q) {
  const Entries e = EntriesOf(q);
  return e.norm < 1e-24 ? 0.0f : WrapDegrees(YawOf(e));
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 unit = Vec3::Normalized(axis);
  if (unit == Vec3::zero) return identity;
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return Quaternion(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalized(forward);
  if (f == Vec3::zero) return identity;
  Vector3 r = Vec3::Cross(up, f);
  if (Vec3::SqrMagnitude(r) < 1e-12f) return FromToRotation(Vec3::forward, f);
  r = Vec3::Normalized(r);
  Vector3 u = Vec3::Cross(f, r);
  // Columns are the images of +X, +Y, +Z.
  glm::mat3 basis(r, u, f);
  return Normalize(glm::quat_cast(basis));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalized(from);
  Vector3 b = Vec3::Normalized(to);
  if (a == Vec3::zero || b == Vec3::zero) return identity;
  float d = Vec3::Dot(a, b);
  if (d < -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to a.
    Vector3 axis = Vec3::Cross(Vec3::right, a);
    if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross(Vec3::up, a);
    axis = Vec3::Normalized(axis);
    return Quaternion(0.0f, axis.x, axis.y, axis.z);
  }
  Vector3 c = Vec3::Cross(a, b);
  return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Quat::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {
    end = -b;
    cosine = -cosine;
  }
  if (cosine > 0.9995f) {
    // Nearly the same rotation: sin(theta) is too small to divide by.
    return Normalize(a * (1.0f - t) + end * t);
  }
  float theta = std::acos(cosine);
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return Normalize(a * wa + end * wb);
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  Quaternion end = Dot(a, b) < 0.0f ? -b : b;
  return Normalize(a * (1.0f - t) + end * t);
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
  Quaternion delta = glm::conjugate(Normalize(a)) * Normalize(b);
  float sine = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  return 2.0f * std::atan2(sine, std::fabs(delta.w)) * Mathf::Rad2Deg;
}

}  // namespace engine
