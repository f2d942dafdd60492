/*
 * Follows one finger per stick and turns its offset from the rectangle's centre into a value.
 * There is no per-frame update: held, Read and value each call Poll first, which takes or drops
 * finger_. Taking a finger also raises the shared mayHold flag, so NoneHeld can skip the walk over
 * the sticks while it is down.
 */
#include "game/kits/joystick/virtual_joystick.h"

#include <array>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace game {

void VirtualJoystick::Poll() {
  if (!isActiveAndEnabled()) {
    finger_.reset();
    value_ = engine::Vector2(0.0f);
    return;
  }
  engine::InputSystem& input = engine::Input::system();
  if (finger_) {
    auto touch = input.FindTouch(*finger_);
    // A finger missing from the input counts as lifted. Freeing the stick before the search below
    // lets a new finger take it in the same poll.
    if (!touch || touch->phase == engine::TouchPhase::Ended ||
        touch->phase == engine::TouchPhase::Canceled) {
      finger_.reset();
    }
  }
  if (!finger_) {
    value_ = engine::Vector2(0.0f);
    // Only a finger touching down can take the stick: without one the rectangle is not needed.
    engine::RectTransform* rect = nullptr;
    const int count = input.touchCount();
    for (int i = 0; i < count; ++i) {
      const engine::Touch t = input.GetTouch(i);
      if (t.phase != engine::TouchPhase::Began) continue;
      if (rect == nullptr) rect = rect_.Get(*this);
      if (rect == nullptr) return;
      if (!rect->ContainsWorldPoint(t.position)) continue;
      std::array<engine::Vector3, 4> corners;
      rect->GetWorldCorners(corners);
      // Opposite corners average to the centre. It is fixed at touch-down, so a rectangle that
      // moves later does not shift it.
      centre_ = (engine::Vector2(corners[0]) + engine::Vector2(corners[2])) * 0.5f;
      finger_ = t.fingerId;
      engine().State<LiveList>().mayHold = true;
      break;
    }
    if (!finger_) return;
  }
  // The touch exists here: finger_ was either confirmed above or just taken from the current
  // touches.
  const engine::Vector2 offset = (input.FindTouch(*finger_)->position - centre_) / movementRange;
  const float length = glm::length(offset);
  // Scaling the whole vector keeps its direction: with a range of 100, 120 right and 160 up has
  // length 2 and becomes (0.6, 0.8). A 5 pixel offset gives 0.05, under the default dead zone, and
  // reads as zero.
  engine::Vector2 v = length > 1.0f ? offset / length : offset;
  if (glm::length(v) < deadZone) v = engine::Vector2(0.0f);
  value_ = v;
}

bool VirtualJoystick::held() {
  Poll();
  return finger_.has_value();
}

std::optional<engine::Vector2> VirtualJoystick::Read() {
  Poll();
  if (!finger_) return std::nullopt;
  return value_;
}

engine::Vector2 VirtualJoystick::value() {
  Poll();
  return value_;
}

void VirtualJoystick::OnEnable() {
  LiveList& live = engine().State<LiveList>();
  live.list.emplace_back(this);
  if (finger_) live.mayHold = true;  // a copy of a stick that held one
}

// The caller must have seen no touches, so each poll here finds its finger gone and lowering the
// flag is correct.
bool VirtualJoystick::LetGo(LiveList& live) {
  for (const engine::Handle<VirtualJoystick>& h : live.list) {
    if (VirtualJoystick* stick = h.Get(); stick != nullptr && stick->finger_) stick->Poll();
  }
  live.mayHold = false;
  return true;
}

void VirtualJoystick::OnDisable() {
  // Live holds enabled sticks only. The finger goes too, so a stick enabled again waits for a new
  // touch.
  std::erase(Live(), engine::Handle<VirtualJoystick>(this));
  finger_.reset();
  value_ = engine::Vector2(0.0f);
}

}  // namespace game
