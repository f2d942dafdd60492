#pragma once

#include <cstring>

#include "engine/core/transform.h"
#include "engine/math/quat.h"

namespace game {

// Turns a transform to the heading `yaw` (degrees) in world space, as
// `SetRotation(Quat::YawRotation(yaw))` does, for a component that sets the heading of its
// body every frame while it often stays as it was. The set writes the local rotation worked out
// from the heading and the parent's world rotation; when the heading, the parent (or its
// absence) and its world rotation are those of the last set, bit for bit, and the transform's
// local rotation is still the one that set wrote, setting it again would write that same local
// rotation, so the trigonometry and the write are skipped.
class YawSetter {
 public:
  void Set(engine::Transform& t, float yaw) {
    const engine::Transform* parent = t.parent();
    const engine::Quaternion up = parent != nullptr ? parent->rotation() : kIdentity;
    if (known_ && Same(yaw, yaw_) && (parent != nullptr) == hadParent_ && Same(up, parent_) &&
        Same(t.localRotation(), local_)) {
      return;
    }
    t.SetRotation(engine::Quat::YawRotation(yaw));
    yaw_ = yaw;
    hadParent_ = parent != nullptr;
    parent_ = up;
    local_ = t.localRotation();
    known_ = true;
  }

 private:
  static constexpr engine::Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
  template <class V>
  static bool Same(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }

  float yaw_ = 0.0f;
  bool hadParent_ = false;
  bool known_ = false;
  engine::Quaternion parent_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quaternion local_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
