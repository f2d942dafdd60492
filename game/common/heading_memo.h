#pragma once

#include <cstring>

#include "engine/math/quat.h"

namespace game {

// The heading (Quat::Yaw) of the last rotation asked about, for a component that reads the
// heading of a rotation that often stays as it was from one frame to the next: asked about the
// same rotation again, bit for bit, it answers without the trigonometry. Any other rotation is
// worked out afresh, so the answer is always Quat::Yaw's.
class HeadingMemo {
 public:
  float Yaw(const engine::Quaternion& q) {
    if (!known_ || std::memcmp(&q, &rotation_, sizeof q) != 0) {
      rotation_ = q;
      yaw_ = engine::Quat::Yaw(q);
      known_ = true;
    }
    return yaw_;
  }

 private:
  engine::Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float yaw_ = 0.0f;
  bool known_ = false;
};

}  // namespace game
