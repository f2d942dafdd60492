#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/input/input_system.h"
#include "engine/math/vector.h"
#include "game/common/sibling_component.h"

namespace engine {
class RectTransform;
}

namespace game {

// An on-screen movement stick on a UI object with a RectTransform (the object named
// "Joystick" in the gameplay HUD). A finger that touches down inside the object's screen
// rectangle takes the stick; its offset from the rectangle's centre, divided by
// `movementRange` pixels and limited to length 1, is the stick's value. Values shorter than
// `deadZone` read as zero. The value feeds the virtual axes named `horizontalAxisName` and
// `verticalAxisName` (see CrossPlatformInput) until the finger lifts.
class VirtualJoystick : public engine::Component {
 public:
  float movementRange = 100.0f;  // pixels of finger travel for a full deflection
  float deadZone = 0.1f;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";

  // Reads this frame's touches: takes the stick for a finger beginning inside it, lets go of a
  // finger that lifted. Calling it again in the same frame changes nothing.
  void Poll();
  bool held();
  engine::Vector2 value();
  // One poll answering both: the value while a finger holds the stick, nothing otherwise.
  std::optional<engine::Vector2> Read();

  void OnEnable() override;
  void OnDisable() override;

  // The joysticks enabled in the running launch, in the order they were enabled.
  static std::vector<engine::Handle<VirtualJoystick>>& Live() {
    return engine::Engine::Current().State<LiveList>().list;
  }
  // True when no stick can be held this frame: no finger touches the screen. A stick that still
  // keeps a finger from an earlier poll lets go of it here, as its own poll would; after that
  // the walk is skipped until a stick takes a finger again.
  static bool NoneHeld(const engine::InputSystem& input) {
    if (input.touchCount() != 0) return false;
    LiveList& live = engine::Engine::Current().State<LiveList>();
    return !live.mayHold || LetGo(live);
  }

 private:
  struct LiveList {
    std::vector<engine::Handle<VirtualJoystick>> list;
    // False only while no stick of the list keeps a finger: set when one takes a finger.
    bool mayHold = false;
  };
  // Polls every stick of the list that keeps a finger while none touches the screen; true.
  static bool LetGo(LiveList& live);

  std::optional<int> finger_;
  engine::Vector2 centre_{0.0f};
  engine::Vector2 value_{0.0f};
  SiblingComponent<engine::RectTransform> rect_;
};

}  // namespace game
