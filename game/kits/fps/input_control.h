#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/input/input_system.h"
#include "engine/input/kept_input.h"
#include "engine/math/vector.h"

namespace game {

class FPSPlayer;

// The first-person player's input record, rebuilt every frame from the virtual joystick's axes
// "Horizontal" and "Vertical", the engine's named buttons and axes, and raw touches (look).
// The combat kit's player, movement, look and weapon components read it; the HUD's fire and
// zoom buttons write fireHold and zoomHold.
class InputControl : public engine::Component {
 public:
  engine::Handle<FPSPlayer> FPSPlayerComponent;
  bool fireHold = false;
  bool reloadPress = false;
  bool fireModePress = false;
  bool jumpHold = false;
  bool jumpPress = false;
  bool crouchHold = false;
  bool proneHold = false;
  bool sprintHold = false;
  bool zoomHold = false;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool useHold = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool moveHold = false;
  bool movePress = false;
  bool throwHold = false;
  bool helpPress = false;
  bool pausePress = false;
  bool restartHold = false;
  bool exitHold = false;
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool selectWeap1Press = false;
  bool selectWeap2Press = false;
  bool selectWeap3Press = false;
  bool selectWeap4Press = false;
  bool selectWeap5Press = false;
  bool selectWeap6Press = false;
  bool selectWeap7Press = false;
  bool selectWeap8Press = false;
  bool selectWeap9Press = false;
  bool selectWeap0Press = false;
  float mouseWheel = 0.0f;
  bool leftHold = false;
  bool rightHold = false;
  bool forwardHold = false;
  bool backHold = false;
  float moveXButton = 0.0f;
  float moveYButton = 0.0f;
  float deadzone = 0.25f;
  engine::Vector2 moveInput{0.0f};
  engine::Vector2 lookInput{0.0f};
  float moveX = 0.0f;
  float moveY = 0.0f;
  float lookX = 0.0f;
  float lookY = 0.0f;
  bool xboxDpadLeftHold = false;
  bool xboxDpadRightHold = false;
  bool xboxDpadUpHold = false;
  bool xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false;
  bool xboxDpadRightPress = false;
  bool xboxDpadUpPress = false;
  bool xboxDpadDownPress = false;
  bool xbdpLstate = false;
  bool xbdpRstate = false;
  bool xbdpUstate = false;
  bool xbdpDstate = false;
  bool isPointerUp = true;

  void Start() override;
  void Update() override;

  // Bound to the on-screen fire button: pressed true, released false.
  void SetFireMode(bool isPressed);
  // A control is selected in the UI event system (it then gets a pointer-up listener).
  bool IsPointerOverUIObject();
  // The same, except that a selected control named "Joystick" counts as no selection.
  bool IsPointerOverUIObject1();
  void InitEventsSystem(engine::Handle<engine::GameObject> UI_Object);
  void OnPointerUp();
  // input x 0.25 x (|input| x 4) x smoothed frame time x 60.
  float AccelerateInput(float input) const;

 private:
  // The engine axes and buttons read every frame, found once by name in the input system.
  struct Reads {
    // Declared here and defined with the class complete, so `std::optional<Reads>::emplace()`
    // sees a default constructor with every compiler.
    Reads();
    engine::KeptAxis horizontal{"Horizontal"};
    engine::KeptAxis vertical{"Vertical"};
    engine::KeptAxis joystickX{"Joystick Move X"};
    engine::KeptAxis joystickY{"Joystick Move Y"};
    std::vector<engine::KeptButton> buttons;  // one per button read, in their order
  };

  bool OverSelected(bool joystickCounts);
  void ReadLook();
  void ReadButtons(const engine::InputSystem& input);
  // The log line for this many touches, made again only for another count.
  const std::string& TouchCountLine(int count);

  std::optional<Reads> reads_;
  // The input system's button count of changes when the buttons were last read: while it holds,
  // every hold and press reads as it did.
  uint64_t buttonsReadAt_ = 0;
  std::string touchCountLine_;
  int touchCountLineFor_ = -1;
};

}  // namespace game
