#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/handle.h"
#include "engine/core/name_table.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

// The place of a named axis or button in its input system's table (InputSystem::FindAxis,
// FindButton): reads through it skip the search by name. A name keeps its place once set, so
// a slot stays valid for the input system that gave it.
struct AxisSlot {
  std::size_t index = 0;
  bool operator==(const AxisSlot&) const = default;
};
struct ButtonSlot {
  std::size_t index = 0;
  bool operator==(const ButtonSlot&) const = default;
};

// The input state of one engine: touches, named axes and buttons, keys and queued UI clicks.
// The driver (an input script or an autopilot) writes it during the frame's input step, starting
// with BeginFrame(); the game reads it through `Input` for the rest of the frame.
//
// The mouse mirrors the first touch: mouse button 0 is held while the first touch is down, goes
// down on its Began frame and up on its Ended/Canceled frame, and the mouse position is the first
// touch's position (or the last one seen, or the one set with SetMousePosition, when no finger
// touches). Keys Mouse0..Mouse2 read the same as the mouse buttons.
class InputSystem final : public FrameSystem {
 public:
  // --- frame loop
  Points framePoints() const override { return Bit(FramePoint::InputBegin); }
  void OnFramePoint(FramePoint point, Engine& engine) override;

  // A touch ending within this time of beginning and this distance of where it began is a tap;
  // a touch beginning within the same limits of the previous tap's end counts one tap more.
  static constexpr double kTapSeconds = 0.5;
  static constexpr float kTapDistance = 40.0f;

  // --- driver side. Operations that do not fit the current state (moving a finger that is not
  // touching, ...) change nothing, log a warning and return false.

  // First in every input step: touches that ended or were canceled last frame disappear, the
  // others become Stationary; key and button down/up flags clear.
  void BeginFrame();
  bool TouchDown(int fingerId, Vector2 position);
  bool TouchMove(int fingerId, Vector2 position);
  bool TouchUp(int fingerId);
  bool TouchCancel(int fingerId);
  // Held until changed; reads are clamped to [-1, 1].
  void SetAxis(std::string_view name, float value);
  // Down on the frame a button becomes held, Up on the frame it is released.
  void SetButton(std::string_view name, bool held);
  void SetKey(KeyCode key, bool held);
  void SetMousePosition(Vector2 position) { lastMousePosition_ = position; }
  // A click on a UI object, carried out by UiSystem::ProcessClicks later in the input step.
  void QueueClick(Handle<GameObject> object) { clicks_.push_back(object); }
  std::vector<Handle<GameObject>> TakeClicks();
  bool hasQueuedClicks() const { return !clicks_.empty(); }

  // --- game side
  int touchCount() const {
    const int n = static_cast<int>(touches_.size());
    return multiTouchEnabled_ ? n : std::min(n, 1);
  }
  // Throws std::out_of_range for an index not below touchCount().
  Touch GetTouch(int index) const;
  std::vector<Touch> touches() const;
  // Whether a touch of touches() began, ended or was canceled this frame: false when every
  // finger only stays or moves.
  bool AnyTouchBeganOrOver() const {
    const auto n = static_cast<std::size_t>(touchCount());
    for (std::size_t i = 0; i < n; ++i) {
      const TouchPhase p = touches_[i].touch.phase;
      if (p == TouchPhase::Began || p == TouchPhase::Ended || p == TouchPhase::Canceled) {
        return true;
      }
    }
    return false;
  }
  // The touch of a finger present this frame (Ended and Canceled ones included).
  std::optional<Touch> FindTouch(int fingerId) const;
  // Where that finger's current touch began.
  std::optional<Vector2> TouchStartPosition(int fingerId) const;
  bool multiTouchEnabled() const { return multiTouchEnabled_; }
  // When off, only the first touch is reported.
  void SetMultiTouchEnabled(bool value) { multiTouchEnabled_ = value; }

  // No smoothing: both read the value the driver set, clamped to [-1, 1]; 0 for an unset axis.
  float GetAxis(std::string_view name) const { return GetAxisRaw(name); }
  float GetAxisRaw(std::string_view name) const {
    const float* value = axes_.Find(name);
    return value == nullptr ? 0.0f : std::clamp(*value, -1.0f, 1.0f);
  }
  bool GetButton(std::string_view name) const {
    const PressState* s = buttons_.Find(name);
    return s != nullptr && s->held;
  }
  bool GetButtonDown(std::string_view name) const {
    const PressState* s = buttons_.Find(name);
    return s != nullptr && s->down;
  }
  bool GetButtonUp(std::string_view name) const {
    const PressState* s = buttons_.Find(name);
    return s != nullptr && s->up;
  }
  // The slot of an axis or button the driver has set, for readers that ask every frame (see
  // KeptAxis, KeptButton); nothing for a name not set yet. Names are only ever added, so a name
  // missing at some count of names is still missing while the count holds.
  std::optional<AxisSlot> FindAxis(std::string_view name) const;
  std::optional<ButtonSlot> FindButton(std::string_view name) const;
  std::size_t axisNameCount() const { return axes_.size(); }
  std::size_t buttonNameCount() const { return buttons_.size(); }
  float GetAxis(AxisSlot slot) const {
    return std::clamp((axes_.begin() + slot.index)->second, -1.0f, 1.0f);
  }
  bool GetButton(ButtonSlot slot) const { return ButtonAt(slot).held; }
  bool GetButtonDown(ButtonSlot slot) const { return ButtonAt(slot).down; }
  bool GetButtonUp(ButtonSlot slot) const { return ButtonAt(slot).up; }
  // Counts the changes of any named button's held, down or up flag (a press, a release, the
  // next frame's clearing of down and up): equal counts mean every button reads as it did.
  uint64_t buttonsVersion() const { return buttonsVersion_; }
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  Vector3 mousePosition() const;
  // Buttons 0..2; false for others.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  // Any key, mouse button, named button or touch held.
  bool anyKey() const;
  // Any of those went down this frame.
  bool anyKeyDown() const;

 private:
  struct PressState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct TouchRecord {
    Touch touch;
    Vector2 startPosition{0.0f};
    double startTime = 0.0;
    double lastChange = 0.0;
  };
  struct Tap {
    Vector2 position{0.0f};
    double time = 0.0;
    int count = 0;
  };

  static void Press(PressState& s, bool held);
  TouchRecord* FindLive(int fingerId);
  const TouchRecord* FindAny(int fingerId) const;
  bool EndTouch(int fingerId, TouchPhase phase, const char* operation);
  const PressState& KeyState(KeyCode key) const;
  const PressState& ButtonAt(ButtonSlot slot) const {
    return (buttons_.begin() + slot.index)->second;
  }

  std::vector<TouchRecord> touches_;  // in the order fingers went down
  std::optional<Tap> lastTap_;
  NameTable<float> axes_;
  NameTable<PressState> buttons_;
  bool buttonsEdged_ = false;  // a button went down or up since the last BeginFrame
  uint64_t buttonsVersion_ = 1;
  std::array<PressState, kKeyCodeCount> keys_{};
  bool keysSet_ = false;  // SetKey ran since the last BeginFrame
  Vector2 lastMousePosition_{0.0f};
  bool multiTouchEnabled_ = true;
  std::vector<Handle<GameObject>> clicks_;
};

}  // namespace engine
