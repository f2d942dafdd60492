#pragma once

#include <cmath>
#include <cstring>

#include "engine/math/vector.h"

namespace app {

// The heading of a direction in degrees, turning right from +z toward +x.
inline float Yaw(engine::Vector3 v) {
  return std::atan2(v.x, v.z) * 57.2957795f;
}

// Degrees below the horizon.
inline float Pitch(engine::Vector3 v) {
  return std::atan2(-v.y, std::hypot(v.x, v.z)) * 57.2957795f;
}

// Yaw and Pitch of the last direction asked about, for a direction that often stays as it was
// from one frame to the next (a still camera, a target standing where it stood): asked about the
// same direction again, bit for bit, it answers without the trigonometry. Any other direction is
// worked out afresh, so the answers are always Yaw's and Pitch's.
class ViewAngles {
 public:
  void Of(engine::Vector3 v) {
    if (known_ && std::memcmp(&v, &direction_, sizeof v) == 0) return;
    direction_ = v;
    yaw_ = Yaw(v);
    pitch_ = Pitch(v);
    known_ = true;
  }
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

 private:
  engine::Vector3 direction_{0.0f};
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  bool known_ = false;
};

// The same for a heading alone.
class HeadingOf {
 public:
  float Of(engine::Vector3 v) {
    if (!known_ || std::memcmp(&v, &direction_, sizeof v) != 0) {
      direction_ = v;
      yaw_ = Yaw(v);
      known_ = true;
    }
    return yaw_;
  }

 private:
  engine::Vector3 direction_{0.0f};
  float yaw_ = 0.0f;
  bool known_ = false;
};

}  // namespace app
