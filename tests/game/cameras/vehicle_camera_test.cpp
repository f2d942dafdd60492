/*
 * Checks the vehicle camera in its four modes, along with touch areas, occluders and per-vehicle
 * framing. A test picks a mode, feeds touches or moves the target in the input step of a frame,
 * and then reads the camera's transform and the controller's own fields. The controller compares
 * mode with m_prevMode, so a mode set from outside takes effect in the next frame's step. Much of
 * the expected motion is damped, so its numbers hold for a fixed frame time of 1/60 s.
 */
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/quat.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/cameras/vehicle_view_config.h"
#include "player/player_fixture.h"

namespace gametest {
namespace {

using engine::InputSystem;
using engine::Vector2;
using engine::Vector3;
using Mode = game::VehicleCameraController::Mode;

// Loads the camera scene and runs one frame before each test. The helpers look objects up by name
// on every call, so they keep no references between frames.
class VehicleCameraTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kCameras);
    Frame();
  }
  game::VehicleCameraController& cam() { return Get<game::VehicleCameraController>("Cam"); }
  engine::Transform& target() { return Object("Target").transform(); }
  // Writes the mode directly and runs one frame, in which the controller notices the change. What
  // is checked right after SetMode is therefore the result of one step in the new mode.
  void SetMode(Mode m) {
    cam().mode = m;
    Frame();
  }
  // A finger that begins at `from` and moves to `to` in the next frame, then lifts.
  void Swipe(Vector2 from, Vector2 to) {
    // Down and move go in separate frames, because a swipe is measured from the position of the
    // frame before. The last, empty frame leaves no finger down when the next swipe begins.
    Frame([=](InputSystem& in) { in.TouchDown(7, from); });
    Frame([=](InputSystem& in) { in.TouchMove(7, to); });
    Frame([](InputSystem& in) { in.TouchUp(7); });
    Frame();
  }
  engine::MeshRenderer& occluderMesh() { return Get<engine::MeshRenderer>("Occluder"); }
};

TEST_F(VehicleCameraTest, ModesCycleByButtonAndKeyFromSwipeBackToFixed) {
  const std::vector<std::pair<Mode, Mode>> cycle = {{Mode::Fixed, Mode::SmoothFollow},
                                                    {Mode::SmoothFollow, Mode::MouseOrbit},
                                                    {Mode::MouseOrbit, Mode::SwipeControl},
                                                    {Mode::SwipeControl, Mode::Fixed}};
  for (auto [from, to] : cycle) {
    cam().mode = from;
    // The button's handler changes the mode at once, so no frame is needed between the steps of
    // the cycle.
    cam().CameraChange();
    EXPECT_EQ(cam().mode, to);
  }
  SetMode(Mode::SwipeControl);
  // With the key, the change and its reset both happen inside the one frame.
  Frame([](InputSystem& in) { in.SetKey(engine::KeyCode::C, true); });
  EXPECT_EQ(cam().mode, Mode::Fixed);
  EXPECT_EQ(cam().m_prevMode, Mode::Fixed);  // the change was taken with a reset in that step
}

TEST_F(VehicleCameraTest, SwipeTurnsByItsSensitivityAndStopsAtThePitchLimits) {
  SetMode(Mode::SwipeControl);
  // The swipe yaw need not start at zero, so it is compared with its value before the swipe.
  const float yaw = cam().m_swipeX;
  Swipe({900, 500}, {1000, 500});
  EXPECT_NEAR(cam().m_swipeX - yaw, 1.5f, 1e-4f);  // 100 px x 0.5 x 0.03

  // 900 px lower the pitch by 8.1 degrees, so two drags would stop at -16.2. The third passes -20
  // and shows the limit.
  for (int i = 0; i < 3; ++i) Swipe({900, 100}, {900, 1000});  // upward drags lower the pitch
  EXPECT_FLOAT_EQ(cam().m_swipeY, -20.0f);
  // From -20, eleven drags would reach only about 78 degrees. The twelfth goes beyond 80 and is
  // cut off there.
  for (int i = 0; i < 12; ++i) Swipe({900, 1000}, {900, 10});  // 8.9 degrees each
  EXPECT_FLOAT_EQ(cam().m_swipeY, 80.0f);
  // Even at the steepest pitch the camera stands 3 units above the target.
  EXPECT_NEAR(Object("Cam").transform().position().y, target().position().y + 3.0f, 1e-4f);
}

TEST_F(VehicleCameraTest, TouchableAreaTakesLowerEdgesAndLeavesUpperEdges) {
  // The area is converted to fractions of the screen during the call, so the checks below need no
  // frame first.
  cam().SetTouchableArea(
      engine::Handle<engine::RectTransform>(&Get<engine::RectTransform>("Canvas/RightHalf")));
  EXPECT_FLOAT_EQ(cam().swipeSettings.touchableArea.x, 0.5f);
  EXPECT_FLOAT_EQ(cam().swipeSettings.touchableArea.width, 0.5f);
  EXPECT_EQ(CountLines(engine::LogLevel::Info,
                       "Touch area set to: (x:0.50, y:0.00, width:0.50, height:1.00)"),
            1);
  SetMode(Mode::SwipeControl);

  const float yaw = cam().m_swipeX;
  Swipe({1000, 500}, {960, 500});  // onto the left edge: used
  // 960 px is exactly where the right half begins: -40 px x 0.5 x 0.03 = -0.6 degrees.
  EXPECT_NEAR(cam().m_swipeX - yaw, -0.6f, 1e-4f);
  Swipe({1000, 100}, {1000, 0});  // onto the bottom edge: used
  // The vertical rate is lower than the horizontal one: 100 px downward raise the pitch by 0.9
  // degrees, where 100 px sideways would turn 1.5.
  EXPECT_NEAR(cam().m_swipeY, 0.9f, 1e-4f);

  const float x = cam().m_swipeX;
  const float y = cam().m_swipeY;
  Swipe({1800, 500}, {1920, 500});   // onto the right edge: ignored
  Swipe({1000, 900}, {1000, 1080});  // onto the top edge: ignored
  // The area reaches from 960 to 1920, so both ends of this swipe lie outside it.
  Swipe({100, 500}, {400, 500});     // left of the area altogether
  EXPECT_FLOAT_EQ(cam().m_swipeX, x);
  EXPECT_FLOAT_EQ(cam().m_swipeY, y);
}

TEST_F(VehicleCameraTest, ATouchAreaWithoutCanvasFallsBackToTheFullScreen) {
  // A deliberately odd area, so that the fallback to the full screen can be told from an area left
  // untouched.
  cam().swipeSettings.touchableArea = {0.2f, 0.2f, 0.1f, 0.1f};
  cam().SetTouchableArea(
      engine::Handle<engine::RectTransform>(&Get<engine::RectTransform>("Loose")));
  EXPECT_EQ(cam().swipeSettings.touchableArea, (engine::Rect{0, 0, 1, 1}));
  EXPECT_EQ(CountLines(engine::LogLevel::Warning,
                       "SetTouchableArea: No Canvas found in parent hierarchy, using full screen"),
            1);
}

TEST_F(VehicleCameraTest, PinchingStaysWithinTheOrbitDistanceLimits) {
  SetMode(Mode::MouseOrbit);
  // The first frame only sets the starting spread, 1100 - 800 = 300 px. Zoom comes from the change
  // in spread between frames.
  Frame([](InputSystem& in) {
    in.TouchDown(1, {800, 500});
    in.TouchDown(2, {1100, 500});
  });
  Frame([](InputSystem& in) {  // spread 300 -> 700: closer, but not below minDistance
    in.TouchMove(1, {600, 500});
    in.TouchMove(2, {1300, 500});
  });
  EXPECT_FLOAT_EQ(cam().orbitSettings.distance, 5.0f);
  Frame([](InputSystem& in) {  // together 700 -> 100: farther, but not beyond maxDistance
    in.TouchMove(1, {900, 500});
    in.TouchMove(2, {1000, 500});
  });
  EXPECT_FLOAT_EQ(cam().orbitSettings.distance, 50.0f);
  // orbitSettings.distance is the wanted distance and jumps to its limit, while m_orbitDistance is
  // where the camera is and follows over several frames.
  EXPECT_GT(cam().m_orbitDistance, 5.0f);
  EXPECT_LT(cam().m_orbitDistance, 50.0f);  // damped toward the wanted distance
}

TEST_F(VehicleCameraTest, FollowKeepsTheLastTravelYawBelowOneUnitPerSecond) {
  SetMode(Mode::SmoothFollow);
  EXPECT_FLOAT_EQ(cam().m_smoothTargetAngle, 0.0f);
  const float dt = static_cast<float>(engine().frameTime());
  for (int i = 0; i < 30; ++i) {
    Frame([&](InputSystem&) {
      // The target moves in the input step, before the camera looks at it in the same frame.
      // Scaling by dt makes 0.9 a speed in units per second, just under the threshold of 1.
      target().SetPosition(target().position() + Vector3(0.9f * dt, 0, 0));
    });
  }
  // Half a second of slow travel to the east has not turned the camera: its yaw is kept, not eased
  // toward the direction of travel.
  EXPECT_FLOAT_EQ(cam().m_smoothTargetAngle, 0.0f);
  // At 6 units per second the travel direction counts. Two seconds give the damped heading time to
  // come within a degree of east.
  for (int i = 0; i < 120; ++i) {
    Frame([&](InputSystem&) {
      target().SetPosition(target().position() + Vector3(6.0f * dt, 0, 0));
    });
  }
  EXPECT_NEAR(cam().m_smoothTargetAngle, 90.0f, 0.5f);
  EXPECT_NEAR(Object("Cam").transform().eulerAngles().y, 90.0f, 1.0f);

  // With followVelocity off the target's own rotation decides, even though it goes on travelling
  // east in this frame.
  cam().smoothFollowSettings.followVelocity = false;
  target().SetRotation(engine::Quat::Euler(0, 200, 0));
  Frame(
      [&](InputSystem&) { target().SetPosition(target().position() + Vector3(6.0f * dt, 0, 0)); });
  EXPECT_NEAR(cam().m_smoothTargetAngle, 200.0f, 1e-3f);
}

TEST_F(VehicleCameraTest, FollowEasesFromTheHeadingTheCameraHasNowWhenTurnedFromOutside) {
  // 3.0 x 1/60 s = 0.05, which is small enough that a single frame shows where the easing started.
  cam().smoothFollowSettings.rotationDamping = 3.0f;  // 0.05 of the remaining turn per frame
  SetMode(Mode::SmoothFollow);
  Frames(10);  // the target stands: the camera waits behind it, looking north
  engine::Transform& c = Object("Cam").transform();
  EXPECT_NEAR(c.position().z, -10.0f, 1e-3f);
  // Turned round to look east (or west), the camera next stands west (east) of the target,
  // only a little of the way back to the south side.
  for (float heading : {90.0f, -90.0f, 90.0f}) {
    // Turning the camera from outside must become the new starting point. One frame then takes off
    // 5 percent of the turn: 90 x 0.95 = 85.5, or 360 - 85.5 = 274.5 on the other side.
    c.SetRotation(engine::Quat::Euler(0, heading, 0));
    Frame();
    // Ten units behind a heading of 85.5 degrees puts x at -10 x sin(85.5) = -9.97.
    EXPECT_NEAR(c.position().x, heading > 0.0f ? -9.97f : 9.97f, 0.01f) << heading;
    EXPECT_NEAR(c.eulerAngles().y, heading > 0.0f ? 85.5f : 274.5f, 0.01f) << heading;
  }
}

TEST_F(VehicleCameraTest, TwoFollowCamerasEachEaseFromTheirOwnHeading) {
  // The cameras' heading memo is shared by the launch: each camera must still get the heading of
  // its own rotation, frame after frame, whichever asked last.
  cam().smoothFollowSettings.rotationDamping = 3.0f;
  SetMode(Mode::SmoothFollow);
  engine::Transform& a = Object("Cam").transform();
  // Copied after the mode and damping were set and a frame was run, so that both cameras follow
  // the same target with the same settings.
  engine::Transform& b = engine().Instantiate(Object("Cam")).transform();
  Frames(10);
  for (float heading : {90.0f, -90.0f, 90.0f}) {
    a.SetRotation(engine::Quat::Euler(0, heading, 0));
    // Opposite headings make a mix-up visible: a camera that eased from the other's heading would
    // end on the wrong side of the target.
    b.SetRotation(engine::Quat::Euler(0, -heading, 0));
    Frame();
    EXPECT_NEAR(a.eulerAngles().y, heading > 0.0f ? 85.5f : 274.5f, 0.01f) << heading;
    EXPECT_NEAR(b.eulerAngles().y, heading > 0.0f ? 274.5f : 85.5f, 0.01f) << heading;
    // With mirrored headings the two cameras have to stand mirrored about the target as well.
    EXPECT_NEAR(a.position().x, -b.position().x, 1e-3f) << heading;
  }
}

TEST_F(VehicleCameraTest, TheSwipeActivatorForcesSwipeAndGivesTheModeBack) {
  SetMode(Mode::Fixed);
  Object("Activator").SetActive(true);
  // The activator's effect is read after a frame, both when it is switched on and when it is
  // switched off.
  Frame();
  EXPECT_EQ(cam().mode, Mode::SwipeControl);
  Object("Activator").SetActive(false);
  Frame();
  // The mode that comes back is the one in force before the activator took over.
  EXPECT_EQ(cam().mode, Mode::Fixed);
}

TEST_F(VehicleCameraTest, OrbitHidesTheOccluderUntilItFindsTheLineClearAgain) {
  SetMode(Mode::MouseOrbit);
  // The occluder's object stays active while it is hidden. The camera switches off only its mesh
  // renderer and notes it in m_MeshRenderer so that it can be shown again.
  Object("Occluder").SetActive(true);
  Frame();
  EXPECT_FALSE(occluderMesh().enabled());
  ASSERT_EQ(cam().m_MeshRenderer.size(), 1u);
  Frame();
  // The renderer is found again in the second frame, and a second entry for it would make the list
  // grow with every frame.
  EXPECT_EQ(cam().m_MeshRenderer.size(), 1u);  // listed once

  SetMode(Mode::Fixed);
  // The line of sight is clear from here on, but fixed mode does not test it, so the renderer
  // stays off through all three frames.
  Object("Occluder").SetActive(false);
  Frames(3);
  EXPECT_FALSE(occluderMesh().enabled());  // only the orbit step shows it again
  // The single frame inside SetMode is enough: the orbit step finds the line clear, shows the mesh
  // and empties the list.
  SetMode(Mode::MouseOrbit);
  EXPECT_TRUE(occluderMesh().enabled());
  EXPECT_TRUE(cam().m_MeshRenderer.empty());
}

TEST_F(VehicleCameraTest, WithoutRaycastNeitherPullInNorHidingHappens) {
  Object("Occluder").SetActive(true);
  SetMode(Mode::SmoothFollow);
  Frames(2);
  // The follow camera 10 units behind is pulled onto the occluder's face at z = -3.75.
  EXPECT_NEAR(Object("Cam").transform().position().z, -3.75f, 0.05f);

  cam().shouldRaycast = false;
  Frames(2);
  // With the raycast off the camera goes back to its full distance of 10, although the occluder
  // still stands in between.
  EXPECT_NEAR(Object("Cam").transform().position().z, -10.0f, 0.05f);

  cam().shouldRaycast = true;
  SetMode(Mode::MouseOrbit);
  EXPECT_FALSE(occluderMesh().enabled());
  // Switching the raycast off stops the showing as well as the hiding. Removing the occluder
  // therefore changes nothing for a renderer that is already off.
  cam().shouldRaycast = false;
  Object("Occluder").SetActive(false);
  Frames(2);
  EXPECT_FALSE(occluderMesh().enabled());  // already hidden: stays hidden
}

TEST_F(VehicleCameraTest, FixedCopiesThePivotAndNoTargetMeansNoStep) {
  cam().targetFixedPosition = engine::Handle<engine::GameObject>(&Object("Pivot"));
  SetMode(Mode::Fixed);
  // The pivot stands at (3, 2, 1), and the camera is on it after a single frame, with no easing.
  EXPECT_NEAR(glm::length(Object("Cam").transform().position() - Vector3(3, 2, 1)), 0.0f, 1e-4f);

  // targetFixedPosition is still set, so the camera staying at (9, 9, 9) shows that the missing
  // target alone stops the step.
  cam().target.Reset();
  Object("Cam").transform().SetPosition({9, 9, 9});
  Frames(2);
  EXPECT_EQ(Object("Cam").transform().position(), Vector3(9, 9, 9));
}

TEST_F(VehicleCameraTest, ConfigureCameraTakesTheTargetsFraming) {
  engine::GameObject& pivot = Object("Pivot");
  // The pivot carries no VehicleViewConfig at this point, so this call covers the case without
  // framing.
  cam().ConfigureCamera(engine::Handle<engine::GameObject>(&pivot));
  EXPECT_EQ(cam().target.Get(), &pivot);  // no framing: the object itself
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Camera configured for vehicle: Pivot"), 1);

  auto& config = Object("Target").AddComponent<game::VehicleViewConfig>();
  // Only lookAtPoint and viewDistance are set here. The height, damping, minimum distance and
  // minimum angle checked below are what the camera takes on when the test leaves them alone.
  config.lookAtPoint = engine::Handle<engine::GameObject>(&pivot);
  config.viewDistance = 7.0f;
  cam().ConfigureCamera(engine::Handle<engine::GameObject>(&Object("Target")));
  EXPECT_EQ(cam().target.Get(), &pivot);
  // The look-at point also serves as the fixed position, which this test did not set.
  EXPECT_EQ(cam().targetFixedPosition.Get(), &pivot);
  // The one viewDistance goes into both the follow and the orbit settings, so changing mode keeps
  // the same wanted distance.
  EXPECT_FLOAT_EQ(cam().smoothFollowSettings.distance, 7.0f);
  EXPECT_FLOAT_EQ(cam().orbitSettings.distance, 7.0f);
  EXPECT_FLOAT_EQ(cam().smoothFollowSettings.height, 3.5f);
  EXPECT_FLOAT_EQ(cam().smoothFollowSettings.rotationDamping, 3.0f);
  EXPECT_FLOAT_EQ(cam().orbitSettings.minDistance, 3.8f);
  EXPECT_FLOAT_EQ(cam().orbitSettings.minVerticalAngle, 0.0f);
}

}  // namespace
}  // namespace gametest
