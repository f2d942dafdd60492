/*
 * Drives the first-person look with a simulated finger and checks the pitch and yaw it leaves on
 * two rigs: an eye whose body turns with it, and a head-only eye with inverted pitch and no body
 * to turn. Swipes change the target angles in the frame that moves the finger, while the smoothed
 * angles and the transforms need time to catch up, hence the waits. Finger positions are pixels on
 * a 1920x1080 screen, and a swipe needs a touch-down frame before its first move.
 */
#include "engine/math/quat.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/first_person_camera_controller.h"
#include "player/player_fixture.h"

namespace gametest {
namespace {

using engine::InputSystem;
using engine::Vector2;

// Loads the camera scene and runs one frame before each test, so the controllers have already
// taken a step when the first touch arrives.
class FirstPersonCameraTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kCameras);
    Frame();
  }
  game::FirstPersonCameraController& eye() {
    return Get<game::FirstPersonCameraController>("Body/Eye");
  }
  game::FirstPersonCameraController& headOnly() {
    return Get<game::FirstPersonCameraController>("HeadOnly/Eye");
  }
  // One frame per move, because the look is turned by the distance between the positions of
  // successive frames. Finger 3 must already be down.
  void Move(Vector2 to) {
    Frame([=](InputSystem& in) { in.TouchMove(3, to); });
  }
};

TEST_F(FirstPersonCameraTest, PitchStopsAtEightyEitherWayAndInvertYFlipsIt) {
  Frame([](InputSystem& in) { in.TouchDown(3, {900, 0}); });
  // 1000 px in total at 2 x 0.01 = 0.02 degrees per pixel makes 20 degrees, negative for the eye
  // and positive for the inverted one.
  for (float y = 500; y <= 1000; y += 500) Move({900, y});  // 2 x 500 px up: -20 degrees
  EXPECT_FLOAT_EQ(eye().m_verticalLookAngle, -20.0f);
  EXPECT_FLOAT_EQ(headOnly().m_verticalLookAngle, 20.0f);
  Frame([](InputSystem& in) { in.TouchUp(3); });
  // Each pass adds 1079 x 0.02 = 21.58 degrees. Six passes would take the eye from -20 to about
  // -149, well past the limit. The finger is lifted between passes so that going back to the
  // bottom does not undo the swipe.
  for (int i = 0; i < 6; ++i) {
    Frame([](InputSystem& in) { in.TouchDown(3, {900, 0}); });
    Move({900, 1079});
    Frame([](InputSystem& in) { in.TouchUp(3); });
  }
  EXPECT_FLOAT_EQ(eye().m_verticalLookAngle, -80.0f);
  EXPECT_FLOAT_EQ(headOnly().m_verticalLookAngle, 80.0f);
  Wait(2.0);
  EXPECT_NEAR(eye().m_currentVerticalAngle, -80.0f, 0.01f);  // smoothed to the target
}

TEST_F(FirstPersonCameraTest, YawTurnsTheBodyOnlyWhenThereIsOne) {
  Frame([](InputSystem& in) { in.TouchDown(3, {900, 500}); });
  Move({1400, 500});  // 500 px x 2 x 0.01 = 10 degrees
  // The look angle is set at once, but the body eases toward it, so its heading is read after two
  // seconds.
  Wait(2.0);
  EXPECT_FLOAT_EQ(eye().m_horizontalLookAngle, 10.0f);
  EXPECT_NEAR(Object("Body").transform().eulerAngles().y, 10.0f, 0.01f);
  EXPECT_FLOAT_EQ(headOnly().m_horizontalLookAngle, 10.0f);  // accumulates, turns nothing
  EXPECT_NEAR(Object("HeadOnly").transform().eulerAngles().y, 0.0f, 1e-4f);
}

TEST_F(FirstPersonCameraTest, TheMovementStickPausesLookUntilHalfASecondOfRest) {
  Frame([](InputSystem& in) { in.TouchDown(3, {900, 500}); });
  Frame([](InputSystem& in) {
    // The threshold is exclusive. The 50 px move still counts and gives 50 x 0.02 = 1 degree.
    in.SetAxis("Horizontal", 0.1f);  // exactly 0.1: still looking
    in.TouchMove(3, {950, 500});
  });
  EXPECT_FLOAT_EQ(eye().m_horizontalLookAngle, 1.0f);

  Frame([](InputSystem& in) {
    in.SetAxis("Horizontal", 0.11f);
    // Another 50 px while the stick is past the threshold: the yaw has to stay at 1.
    in.TouchMove(3, {1000, 500});
  });
  EXPECT_FLOAT_EQ(eye().m_horizontalLookAngle, 1.0f);
  EXPECT_TRUE(eye().m_isJoystickActive);

  // This is the first resting frame and the loop adds 28 more, 29 in all. At 60 frames per second
  // that is just short of the half second.
  Frame([](InputSystem& in) { in.SetAxis("Horizontal", 0.0f); });
  for (int i = 1; i < 29; ++i) Move({1000.0f + static_cast<float>(i), 500});
  EXPECT_TRUE(eye().m_isJoystickActive);  // 29 resting frames: 0.483 s
  EXPECT_FLOAT_EQ(eye().m_horizontalLookAngle, 1.0f);
  Move({1100, 500});  // the 30th: 0.5 s, look resumes from the last remembered position
  EXPECT_FALSE(eye().m_isJoystickActive);
  // The finger positions during the pause were not remembered. The last one used was x = 950, so
  // the resuming frame turns by 1100 - 950 = 150 px at once, 3 degrees on top of the 1.
  EXPECT_NEAR(eye().m_horizontalLookAngle, 1.0f + 150.0f * 0.02f, 1e-4f);
}

TEST_F(FirstPersonCameraTest, AtRestTheEyeAndBodyTakeTheLookBackWhenTurnedFromOutside) {
  // A look that came to rest on a pitch and a heading: the eye and the body are turned away from
  // it from outside, and the next step turns them back though the look did not move.
  Frame([](InputSystem& in) { in.TouchDown(3, {900, 500}); });
  Move({1400, 750});  // 10 degrees right, 5 down
  Frame([](InputSystem& in) { in.TouchUp(3); });
  // Long enough for the smoothing to come to rest, so that the rotations stored next are final
  // ones and can be compared exactly.
  Wait(3.0);
  engine::Transform& eyeT = Object("Body/Eye").transform();
  engine::Transform& headEye = Object("HeadOnly/Eye").transform();
  engine::Transform& body = Object("Body").transform();
  const engine::Quaternion pitch = eyeT.localRotation();
  const engine::Quaternion headPitch = headEye.localRotation();
  const engine::Quaternion heading = body.rotation();
  // Done twice, so that a correction which works only the first time after coming to rest is
  // caught.
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    eyeT.SetLocalRotation(engine::Quat::Euler(30, 0, 0));
    headEye.SetLocalRotation(engine::Quat::Euler(0, 20, 0));
    body.SetRotation(engine::Quat::Euler(0, 45, 0));
    Frame();
    EXPECT_EQ(eyeT.localRotation(), pitch);
    EXPECT_EQ(headEye.localRotation(), headPitch);
    EXPECT_EQ(body.rotation(), heading);
    EXPECT_NEAR(body.eulerAngles().y, 10.0f, 0.01f);
  }
}

TEST_F(FirstPersonCameraTest, TouchableAreaEdgesAndAMissingCanvas) {
  eye().swipeTouchArea =
      engine::Handle<engine::RectTransform>(&Get<engine::RectTransform>("Canvas/RightHalf"));
  // Switching the body off and on makes the eye below it read swipeTouchArea again. Assigning the
  // field is not enough.
  Object("Body").SetActive(false);
  Object("Body").SetActive(true);
  EXPECT_FLOAT_EQ(eye().m_touchableArea.x, 0.5f);
  EXPECT_EQ(CountLines(engine::LogLevel::Info,
                       "First person touch area set to: (x:0.50, y:0.00, width:0.50, height:1.00)"),
            1);

  Frame([](InputSystem& in) { in.TouchDown(3, {1000, 500}); });
  Move({960, 500});  // left edge: used
  // The area starts at 0.5 x 1920 = 960, and a touch exactly there still counts: -40 px x 0.02 =
  // -0.8 degrees.
  EXPECT_NEAR(eye().m_horizontalLookAngle, -0.8f, 1e-4f);
  Move({1920, 500});   // right edge: ignored
  Move({1000, 1080});  // top edge: ignored
  EXPECT_NEAR(eye().m_horizontalLookAngle, -0.8f, 1e-4f);
  // The move to the top edge was dropped as a whole, so its 580 px upward did not reach the pitch
  // either.
  EXPECT_FLOAT_EQ(eye().m_verticalLookAngle, 0.0f);

  eye().swipeTouchArea =
      engine::Handle<engine::RectTransform>(&Get<engine::RectTransform>("Loose"));
  Object("Body").SetActive(false);
  Object("Body").SetActive(true);
  EXPECT_EQ(CountLines(engine::LogLevel::Error,
                       "InitializeTouchableArea: No Canvas found in parent hierarchy"),
            1);
  // A rectangle without a canvas above it is reported as an error and the earlier right-half area
  // stays in force.
  EXPECT_FLOAT_EQ(eye().m_touchableArea.x, 0.5f);  // kept as it was
}

}  // namespace
}  // namespace gametest
