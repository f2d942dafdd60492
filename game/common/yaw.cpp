#include "game/common/yaw.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace game {

float YawOf(const engine::Quaternion& q) {
  // The same double-precision entries of |q|^2 * R, in the same order, as the full conversion;
  // only the pitch and roll angles are left out. The test near zero pitch decides, as there,
  // whether the heading comes from the gimbal-lock entries.
  const double x = q.x;
  const double y = q.y;
  const double z = q.z;
  const double w = q.w;
  const double norm = x * x + y * y + z * z + w * w;
  if (norm < 1e-24) return 0.0f;
  const double r00 = w * w + x * x - y * y - z * z;
  const double r02 = 2.0 * (x * z + w * y);
  const double r10 = 2.0 * (x * y + w * z);
  const double r11 = w * w - x * x + y * y - z * z;
  const double r20 = 2.0 * (x * z - w * y);
  const double r22 = w * w - x * x - y * y + z * z;
  const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
  const double yaw = cosPitch > 1e-6 * norm ? std::atan2(r02, r22) : std::atan2(-r20, r00);
  return engine::Mathf::Repeat(static_cast<float>(yaw) * engine::Mathf::Rad2Deg, 360.0f);
}

engine::Quaternion YawRotation(float degrees) {
  // The general form multiplies this half-angle turn by two identity turns (pitch and roll 0),
  // which leaves it as it is except that a -0 sine comes out as +0.
  const float half = degrees * engine::Mathf::Deg2Rad * 0.5f;
  return engine::Quaternion(std::cos(half), 0.0f, std::sin(half) + 0.0f, 0.0f);
}

}  // namespace game
