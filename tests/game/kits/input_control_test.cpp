/*
 * Runs the first-person input component and the on-screen joystick through whole frames. A test
 * writes axes, buttons or touches in a frame's input step, then reads the fields or virtual axes
 * which that frame left behind. Axes and buttons keep their value in later frames until a test
 * changes them, so a quiet frame still sees them. A finger needs one frame to go down and a later
 * one to move, which makes the order of the frames part of each touch test.
 */
#include "game/kits/fps/input_control.h"

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/joystick/cross_platform_input.h"
#include "game/kits/joystick/virtual_joystick.h"
#include "player/player_fixture.h"

namespace gametest {
namespace {

using engine::InputSystem;
using engine::Vector2;

constexpr Vector2 kStickCentre{250.0f, 250.0f};  // the fixture's joystick covers 100..400
constexpr Vector2 kFreeScreen{1000.0f, 600.0f};

class InputControlTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kRig);
    // Activated before the frame below, so that frame already runs with the first-person object
    // active and a test starts from a settled state.
    Object("Player/FirstPerson").SetActive(true);
    Frame();
  }
  // Fetched anew on each call. Get throws when the component is absent, so a wrong path ends the
  // test with a message instead of a null dereference.
  game::InputControl& control() { return Get<game::InputControl>("Player/FirstPerson/FPSPlayer"); }
};

// The dead zone is 0.25 of the stick's length, and the rest is stretched over 0..1: (0.625 - 0.25)
// / 0.75 = 0.5. It works on the length, not on each axis: (0.6, 0.8) has length 1 and stays as it
// is, where a zone per axis would give about (0.47, 0.73).
TEST_F(InputControlTest, JoystickAxesGetARadialDeadZoneRescaledToTheFullRange) {
  struct Case {
    Vector2 stick;
    Vector2 expected;
  };
  const std::vector<Case> cases = {
      {{0.625f, 0.0f}, {0.5f, 0.0f}},  // 0.25 maps to 0 and 1 to 1
      {{0.0f, -1.0f}, {0.0f, -1.0f}}, {{0.6f, 0.8f}, {0.6f, 0.8f}},
      {{0.2f, 0.0f}, {0.0f, 0.0f}},    // below the dead zone: exactly zero
      {{0.15f, 0.15f}, {0.0f, 0.0f}},  // magnitude 0.21
  };
  for (const Case& c : cases) {
    // Both axes are written for every case, because a value left from the case before would
    // otherwise still count.
    Frame([&](InputSystem& in) {
      in.SetAxis("Joystick Move X", c.stick.x);
      in.SetAxis("Joystick Move Y", c.stick.y);
    });
    SCOPED_TRACE(c.stick.x);
    EXPECT_NEAR(control().moveInput.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(control().moveInput.y, c.expected.y, 1e-5f);
    // A resting stick must give exactly zero; the tolerance above would let a tiny drift through.
    if (c.expected == Vector2(0.0f)) {
      EXPECT_EQ(control().moveInput.x, 0.0f);
      EXPECT_EQ(control().moveInput.y, 0.0f);
    }
  }
}

// The stick at full deflection passes the dead zone unchanged, so moveX is 1 + 1 = 2. Code that
// turns these fields into a speed has to limit them itself.
TEST_F(InputControlTest, MoveAddsTheVirtualAxesToTheStickWithoutClamping) {
  Frame([](InputSystem& in) {
    in.SetAxis("Horizontal", 1.0f);
    in.SetAxis("Vertical", -0.5f);
    in.SetAxis("Joystick Move X", 1.0f);
  });
  EXPECT_FLOAT_EQ(control().moveX, 2.0f);
  EXPECT_FLOAT_EQ(control().moveY, -0.5f);
  EXPECT_TRUE(control().rightHold);
  EXPECT_FALSE(control().leftHold);
  EXPECT_TRUE(control().backHold);
  EXPECT_FALSE(control().forwardHold);
}

// The finger that goes down first becomes touch 0, so the two passes swap which index belongs to
// the joystick. Look is the free finger's movement in pixels: from (1000, 600) to (1030, 590)
// gives 30 and -10.
TEST_F(InputControlTest, WithOneFingerOnTheJoystickTheOtherLooksWhicheverHasIndexZero) {
  for (bool stickFirst : {true, false}) {
    SCOPED_TRACE(stickFirst ? "joystick finger is touch 0" : "joystick finger is touch 1");
    const Vector2 first = stickFirst ? kStickCentre : kFreeScreen;
    const Vector2 second = stickFirst ? kFreeScreen : kStickCentre;
    Frame([&](InputSystem& in) { in.TouchDown(1, first); });
    Frame([&](InputSystem& in) { in.TouchDown(2, second); });
    const int looker = stickFirst ? 2 : 1;
    Frame([&](InputSystem& in) { in.TouchMove(looker, kFreeScreen + Vector2(30.0f, -10.0f)); });
    EXPECT_FLOAT_EQ(control().lookX, 30.0f);
    EXPECT_FLOAT_EQ(control().lookY, -10.0f);
    // Both fingers lift and an empty frame follows, so the second pass can put the same finger ids
    // down as new touches.
    Frame([](InputSystem& in) {
      in.TouchUp(1);
      in.TouchUp(2);
    });
    Frame();
  }
}

// A selected control normally blocks looking, but the joystick is exempt, since it may be selected
// while a second finger looks around.
TEST_F(InputControlTest, ASelectedJoystickDoesNotStopTheOtherFingerLooking) {
  engine::EventSystem::current()->SetSelectedGameObject(Object("Controls/Joystick"));
  Frame([](InputSystem& in) { in.TouchDown(1, kStickCentre); });
  Frame([](InputSystem& in) { in.TouchDown(2, kFreeScreen); });
  Frame([](InputSystem& in) { in.TouchMove(2, kFreeScreen + Vector2(8.0f, 0.0f)); });
  EXPECT_FLOAT_EQ(control().lookX, 8.0f);

  engine::EventSystem::current()->SetSelectedGameObject(Object("Controls/FireButton"));
  // The finger really moves here, by 20 - 8 = 12 pixels, so the zero comes from the selection and
  // not from a finger at rest.
  Frame([](InputSystem& in) { in.TouchMove(2, kFreeScreen + Vector2(20.0f, 0.0f)); });
  EXPECT_EQ(control().lookX, 0.0f);  // another control selected: no look
}

// With no player component on its object the input component reads nothing: moveX stays 0 although
// the axis is at 1, and the fire request is not passed on.
TEST_F(InputControlTest, WithoutItsPlayerComponentOnlyFireIsHeldOff) {
  engine::GameObject& loose = engine().CreateObject("Loose");
  auto& input = loose.AddComponent<game::InputControl>();
  Frame();
  input.SetFireMode(true);
  Frame([](InputSystem& in) { in.SetAxis("Horizontal", 1.0f); });
  EXPECT_FALSE(input.fireHold);
  EXPECT_EQ(input.moveX, 0.0f);
}

TEST_F(InputControlTest, TwoFingersOnFreeScreenGiveNoLook) {
  Frame([](InputSystem& in) {
    in.TouchDown(1, kFreeScreen);
    in.TouchDown(2, kFreeScreen + Vector2(200.0f, 0.0f));
  });
  // The fingers move by 40 and 60 pixels. Zero look therefore shows that neither is picked and
  // that the two are not added up.
  Frame([](InputSystem& in) {
    in.TouchMove(1, kFreeScreen + Vector2(40.0f, 0.0f));
    in.TouchMove(2, kFreeScreen + Vector2(260.0f, 0.0f));
  });
  EXPECT_EQ(control().lookX, 0.0f);
  EXPECT_EQ(control().lookY, 0.0f);
}

TEST_F(InputControlTest, OneFingerLooksUnlessAControlIsSelected) {
  Drag(1, kFreeScreen, {12.0f, 5.0f});
  EXPECT_FLOAT_EQ(control().lookX, 12.0f);
  EXPECT_FLOAT_EQ(control().lookY, 5.0f);

  engine::EventSystem::current()->SetSelectedGameObject(Object("Controls/FireButton"));
  // From offset 12 to 40 would be a look of 28 pixels if the button were not selected.
  Frame([](InputSystem& in) { in.TouchMove(1, kFreeScreen + Vector2(40.0f, 5.0f)); });
  EXPECT_EQ(control().lookX, 0.0f);
  EXPECT_FALSE(control().isPointerUp);
  Frame([](InputSystem& in) { in.TouchMove(1, kFreeScreen + Vector2(60.0f, 5.0f)); });
  EXPECT_EQ(control().lookX, 0.0f);
  // The selected control got one pointer-up listener, however many frames saw it.
  auto* trigger = Object("Controls/FireButton").GetComponent<engine::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->entries.size(), 1u);
  // Raising the event by hand stands for releasing the control; the flag turns true only now,
  // through the listener that was added.
  EXPECT_EQ(trigger->Raise(engine::EventTriggerType::PointerUp), 1);
  EXPECT_TRUE(control().isPointerUp);
}

// SetFireMode only stores the request, and fireHold takes it over in the next frame, so a frame
// has to run before each check.
TEST_F(InputControlTest, FireFollowsTheButtonAndIsForcedOffWhileThePlayerRestarts) {
  control().SetFireMode(true);
  Frame();
  EXPECT_TRUE(control().fireHold);
  control().SetFireMode(false);
  Frame();
  EXPECT_FALSE(control().fireHold);

  Get<game::FPSPlayer>("Player/FirstPerson/FPSPlayer").restarting = true;
  for (int i = 0; i < 3; ++i) {
    // Asked for again before every frame, so the restart has to hold fire off each time and not
    // just clear it once.
    control().SetFireMode(true);  // the button stays pressed
    Frame([](InputSystem& in) { in.SetAxis("Horizontal", 1.0f); });
    EXPECT_FALSE(control().fireHold);
  }
  EXPECT_EQ(control().moveXButton, 0.0f);  // nothing else was read
}

// A hold lasts as long as the button is down, a press only for the frame in which it went down.
// Neither button is released here, so the second frame tells the two apart.
TEST_F(InputControlTest, ButtonsAreReadAsHoldOrPress) {
  Frame([](InputSystem& in) {
    in.SetButton("Jump", true);
    in.SetButton("Reload", true);
  });
  EXPECT_TRUE(control().jumpHold);
  EXPECT_TRUE(control().jumpPress);
  EXPECT_TRUE(control().reloadPress);
  Frame();
  EXPECT_TRUE(control().jumpHold);
  EXPECT_FALSE(control().jumpPress);
  EXPECT_FALSE(control().reloadPress);
}

// Guards the case where unchanged input is not read again: a change after quiet frames, or one
// made while reading was suspended, must still reach the fields.
TEST_F(InputControlTest, ButtonsChangedAfterQuietFramesOrWhileRestartingAreSeen) {
  for (int i = 0; i < 5; ++i) Frame();  // nothing changes: the last read still holds
  Frame([](InputSystem& in) { in.SetButton("Sprint", true); });
  EXPECT_TRUE(control().sprintHold);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(control().sprintHold);
  Frame([](InputSystem& in) { in.SetButton("Select Weapon 3", true); });
  EXPECT_TRUE(control().selectWeap3Press);
  EXPECT_TRUE(control().sprintHold);

  // Changes made while the player restarts (and nothing is read) show once it is back.
  auto& player = Get<game::FPSPlayer>("Player/FirstPerson/FPSPlayer");
  player.restarting = true;
  Frame([](InputSystem& in) {
    in.SetButton("Sprint", false);
    in.SetButton("Crouch", true);
  });
  Frame();
  player.restarting = false;
  Frame();
  EXPECT_FALSE(control().sprintHold);
  EXPECT_TRUE(control().crouchHold);
  EXPECT_FALSE(control().selectWeap3Press);  // its press was two frames ago
}

class VirtualJoystickTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kRig);
    Frame();
  }
};

// The stick's half width of 150 pixels is its movement range: (75, -150) becomes (0.5, -1), of
// length 1.118, and dividing by that gives (0.447, -0.894).
TEST_F(VirtualJoystickTest, AFingerOnTheStickFeedsTheAxesWithItsDeadZoneOtherwiseTheEngineAxis) {
  Frame([](InputSystem& in) { in.SetAxis("Horizontal", -0.3f); });
  EXPECT_FLOAT_EQ(game::CrossPlatformInput::GetAxis("Horizontal"), -0.3f);

  Frame([](InputSystem& in) { in.TouchDown(1, kStickCentre); });
  Frame([](InputSystem& in) { in.TouchMove(1, kStickCentre + Vector2(75.0f, -150.0f)); });
  // (0.5, -1) of the movement range is beyond the rim: held to length 1.
  EXPECT_NEAR(game::CrossPlatformInput::GetAxis("Horizontal"), 0.447214f, 1e-5f);
  EXPECT_NEAR(game::CrossPlatformInput::GetAxis("Vertical"), -0.894427f, 1e-5f);
  EXPECT_TRUE(game::CrossPlatformInput::IsVirtualAxisHeld("Vertical"));

  // 10 of 150 pixels is about 0.07.
  Frame([](InputSystem& in) { in.TouchMove(1, kStickCentre + Vector2(10.0f, 0.0f)); });
  EXPECT_EQ(game::CrossPlatformInput::GetAxis("Horizontal"), 0.0f);  // inside the dead zone

  Frame([](InputSystem& in) { in.TouchUp(1); });
  Frame();
  // The engine's axis was never reset, so its value from the first frame shows again.
  EXPECT_FLOAT_EQ(game::CrossPlatformInput::GetAxis("Horizontal"), -0.3f);
}

// Where the touch began decides who owns it, so sliding onto the stick later changes nothing.
TEST_F(VirtualJoystickTest, ATouchBeginningOutsideTheStickDoesNotTakeIt) {
  Frame([](InputSystem& in) { in.TouchDown(1, kFreeScreen); });
  Frame([](InputSystem& in) { in.TouchMove(1, kStickCentre); });
  EXPECT_FALSE(game::CrossPlatformInput::IsVirtualAxisHeld("Horizontal"));
  EXPECT_EQ(game::CrossPlatformInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(VirtualJoystickTest, AStickGivenItsRectangleLaterTakesTheNextFingerInsideIt) {
  engine::GameObject& late = engine().CreateObject("LateStick");
  late.transform().SetPosition({kFreeScreen.x, kFreeScreen.y, 0.0f});
  auto& stick = late.AddComponent<game::VirtualJoystick>();
  stick.horizontalAxisName = "Late X";
  stick.verticalAxisName = "Late Y";
  Frame([](InputSystem& in) { in.TouchDown(1, kFreeScreen); });
  EXPECT_FALSE(game::CrossPlatformInput::IsVirtualAxisHeld("Late X"));  // no rectangle yet
  Frame([](InputSystem& in) { in.TouchUp(1); });
  Frame();

  // The rectangle now reaches 100 pixels to each side of (1000, 600). A half deflection stays 0.5,
  // as this stick does not stretch its range beyond the dead zone.
  late.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 200.0f};
  Frame([](InputSystem& in) { in.TouchDown(2, kFreeScreen + Vector2(50.0f, 0.0f)); });
  EXPECT_TRUE(game::CrossPlatformInput::IsVirtualAxisHeld("Late X"));
  EXPECT_NEAR(game::CrossPlatformInput::GetAxis("Late X"), 0.5f, 1e-5f);  // 50 of 100 pixels
}

TEST_F(VirtualJoystickTest, AFingerThatLiftedUnreadIsLetGoBeforeTheSameFingerTouchesElsewhere) {
  engine::GameObject& lone = engine().CreateObject("LoneStick");
  lone.transform().SetPosition({kFreeScreen.x, kFreeScreen.y, 0.0f});
  lone.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 200.0f};
  auto& stick = lone.AddComponent<game::VirtualJoystick>();
  stick.horizontalAxisName = "Lone X";
  stick.verticalAxisName = "Lone Y";
  Frame([](InputSystem& in) { in.TouchDown(4, kFreeScreen); });
  EXPECT_TRUE(game::CrossPlatformInput::IsVirtualAxisHeld("Lone X"));
  Frame([](InputSystem& in) { in.TouchUp(4); });  // nobody reads the stick this frame
  Frame();                                        // no finger on the screen
  EXPECT_EQ(game::CrossPlatformInput::GetAxis("Lone X"), 0.0f);
  // The same finger id comes down far from the stick: it must not drive it.
  Frame([](InputSystem& in) { in.TouchDown(4, kStickCentre); });
  EXPECT_FALSE(game::CrossPlatformInput::IsVirtualAxisHeld("Lone X"));
  Frame([](InputSystem& in) { in.TouchMove(4, kStickCentre + Vector2(100.0f, 0.0f)); });
  EXPECT_EQ(game::CrossPlatformInput::GetAxis("Lone X"), 0.0f);
}

}  // namespace
}  // namespace gametest
