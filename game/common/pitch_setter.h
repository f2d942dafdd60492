#pragma once

#include <cstring>

#include "engine/core/transform.h"
#include "engine/math/quat.h"

namespace game {

// Sets a transform's local rotation to the pitch `degrees` (Quat::Euler(degrees, 0, 0)), for a
// component that sets it every frame while it often stays as it was: when the pitch is the one
// of the last set, bit for bit, and the local rotation is still the one that set wrote, setting
// it again would write that same rotation, so the trigonometry and the write are skipped.
class PitchSetter {
 public:
  void Set(engine::Transform& t, float degrees) {
    if (known_ && Same(degrees, pitch_) && Same(t.localRotation(), local_)) return;
    t.SetLocalRotation(engine::Quat::Euler(degrees, 0.0f, 0.0f));
    pitch_ = degrees;
    local_ = t.localRotation();
    known_ = true;
  }

 private:
  template <class V>
  static bool Same(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }

  float pitch_ = 0.0f;
  bool known_ = false;
  engine::Quaternion local_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
