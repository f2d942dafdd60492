/*
 * Checks scene props through the state they leave behind after a known number of frames: route
 * lines on two maps, scrolling water, a frame rate readout, a camera turned by dragging, and deer.
 * The route and readout tests share one scene with the deer, while the camera has its own. For the
 * deer, tests set request flags on the controller and read the animator parameters that follow,
 * since the controller clears a flag when its action is taken or has run its time. Expected
 * numbers rest on frames of 1/60 s, so changing that step would change many of them.
 */
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/cameras/mouse_look_around.h"
#include "game/creatures/deer_controller.h"
#include "game/props/sc_fps_counter.h"
#include "game/props/shortest_path_handling.h"
#include "player/player_fixture.h"

namespace gametest {
namespace {

using engine::InputSystem;
using engine::Vector3;

class RouteLineTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kCreatures);
    Frame();
  }
  game::ShortestPathHandling& route() { return Get<game::ShortestPathHandling>("Route"); }
  // The three lines used here, Minimap, FullScreen and Unused, are siblings under one Lines
  // object.
  engine::LineRenderer& line(const char* name) {
    return Get<engine::LineRenderer>(std::string("Lines/") + name);
  }
};

TEST_F(RouteLineTest, AFourteenCornerRouteShowsTenOnTheMinimapAndAllOnTheMap) {
  // Twelve turns plus the start and the end make 14 corners, more than the ten points the minimap
  // line takes.
  ASSERT_EQ(route().n_path.corners.size(), 14u);  // the maze turns twelve times
  EXPECT_EQ(route().line_renderer_length, 10);
  ASSERT_EQ(line("Minimap").positionCount(), 10);
  for (int i = 0; i < 10; ++i) {
    // The line keeps each corner's ground position but is drawn at a fixed height, 500 for the
    // minimap and 1005 for the full map.
    EXPECT_FLOAT_EQ(line("Minimap").GetPosition(i).y, 500.0f);
    EXPECT_FLOAT_EQ(line("Minimap").GetPosition(i).x,
                    route().n_path.corners[static_cast<std::size_t>(i)].x);
  }
  EXPECT_EQ(line("FullScreen").positionCount(), 0);  // drawn only on request
  route().FullScreenMapPath(true);
  ASSERT_EQ(line("FullScreen").positionCount(), 14);
  EXPECT_FLOAT_EQ(line("FullScreen").GetPosition(13).y, 1005.0f);
  EXPECT_FLOAT_EQ(line("FullScreen").GetPosition(13).z, route().n_path.corners[13].z);
}

TEST_F(RouteLineTest, TheMapLineIsASnapshotAndSwitchingOffEmptiesIt) {
  route().FullScreenMapPath(true);
  // The new start lies past the first corner, so the route now has 13 corners. The map line still
  // shows 14 until it is switched on again, because it copies the route at that moment.
  Object("Route").transform().SetPosition({4.5f, 0, 0.5f});  // skips the first corner
  Frame();
  EXPECT_EQ(line("FullScreen").positionCount(), 14);  // not refreshed every frame
  route().FullScreenMapPath(false);
  EXPECT_EQ(line("FullScreen").positionCount(), 0);
  route().FullScreenMapPath(true);
  EXPECT_EQ(line("FullScreen").positionCount(), 13);
}

TEST_F(RouteLineTest, AnUnreachableTargetKeepsTheLastRouteAndNoTargetClearsIt) {
  route().target = engine::Handle<engine::GameObject>(&Object("Nowhere"));
  Frame();
  // The length drops to zero while the points already in the line stay, so the length alone does
  // not tell what is drawn.
  EXPECT_EQ(route().line_renderer_length, 0);
  EXPECT_EQ(line("Minimap").positionCount(), 10);  // still the previous route
  engine::NavMeshPath path;
  EXPECT_FALSE(engine::NavMesh::CalculatePath({-40, 0, -40}, {0.5f, 0, 0.5f},
                                              engine::NavMesh::AllAreas, path));
  EXPECT_TRUE(path.corners.empty());  // from off the mesh: no path

  route().target.Reset();
  // Given points first, so that a count of zero afterwards shows that clearing reaches this line
  // as well.
  line("Unused").SetPositionCount(3);
  Frame();
  EXPECT_EQ(line("Minimap").positionCount(), 0);
  EXPECT_EQ(line("Unused").positionCount(), 0);
}

TEST_F(RouteLineTest, WaterScrollsAndTheFrameRateReadoutAverages) {
  Wait(1.0);
  const engine::Vector2 offset =
      Get<engine::MeshRenderer>("Water").material.GetTextureOffset("_MainTex");
  EXPECT_FLOAT_EQ(offset.x, 0.0f);
  // The water scrolls by 0.5 per second, or about 0.008 in a frame, so the tolerance allows for
  // roughly one frame of lag.
  EXPECT_NEAR(offset.y, engine().time().time * 0.5, 0.01);
  auto& fps = Get<game::SC_FPSCounter>("FPS");
  EXPECT_EQ(fps.Readout(), "60.00FPS");
  EXPECT_EQ(game::SC_FPSCounter::Instance().Get(), &fps);
  EXPECT_EQ(fps.textStyle.fontSize, 180);
  // Other labels may be drawn in the same frame, so the readout is searched for by its text.
  bool drawn = false;
  for (const auto& label : engine().State<engine::UiSystem>().guiLabels())
    drawn |= label.text == "60.00FPS";
  EXPECT_TRUE(drawn);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "DebugAnimationEvents attached to Logger"), 1);
}

TEST_F(RouteLineTest, TheFrameRateReadoutShowsEachNewRateOnTheNextFrame) {
  auto& counter = Get<game::SC_FPSCounter>("FPS");
  const auto shown = [&] {
    std::vector<std::string> texts;
    for (const auto& label : engine().State<engine::UiSystem>().guiLabels()) {
      if (label.text.ends_with("FPS")) texts.push_back(label.text);
    }
    return texts;
  };
  // The repeated 12.5 checks that an unchanged rate is still drawn. Negative zero compares equal
  // to zero yet prints with a sign, so comparing rates by value alone would leave the old text.
  // 59.996 rounds up to 60.00, and 7.125, an exact tie, goes to the even digit, 7.12.
  const struct {
    float rate;
    const char* text;
  } cases[] = {{12.5f, "12.50FPS"}, {12.5f, "12.50FPS"},   {0.0f, "0.00FPS"},
               {-0.0f, "-0.00FPS"}, {59.996f, "60.00FPS"}, {7.125f, "7.12FPS"}};
  for (const auto& c : cases) {
    counter.fps = c.rate;
    counter.timeleft = 100.0f;  // no new average in between
    Frame();
    // Comparing the whole list also proves that the rate is drawn exactly once in the frame.
    EXPECT_EQ(shown(), std::vector<std::string>{c.text}) << c.rate;
    EXPECT_EQ(counter.Readout(), c.text);
  }
  // With no time left the readout takes a new average and overwrites the last rate set by hand.
  counter.timeleft = 0.0f;  // the next frame averages its own rate again
  Frame();
  EXPECT_EQ(shown(), std::vector<std::string>{"60.00FPS"});
}

TEST_F(RouteLineTest, TheFrameRateReadoutOutlivesSceneLoadsAndStaysOne) {
  // The address is kept to show that the very same component survives both loads, not an equal one
  // made anew.
  auto* first = &Get<game::SC_FPSCounter>("FPS");
  engine().scenes().LoadSceneNow(kCameras);
  Frame();
  EXPECT_EQ(game::SC_FPSCounter::Instance().Get(), first);
  engine().scenes().LoadSceneNow(kCreatures);  // brings its own readout, which goes
  // The newcomer needs frames to start, find the existing readout and be removed before the count
  // is taken.
  Frames(2);
  EXPECT_EQ(game::SC_FPSCounter::Instance().Get(), first);
  EXPECT_EQ(engine().FindObjectsOfType<game::SC_FPSCounter>().size(), 1u);
}

TEST_F(RouteLineTest, ASecondFrameRateReadoutRemovesItself) {
  engine::GameObject& copy = engine().CreateObject("FPS2");
  copy.AddComponent<game::SC_FPSCounter>();
  // One frame is enough for the newcomer to go, and the registered instance stays the first one.
  Frame();
  EXPECT_EQ(engine().FindByPath("FPS2"), nullptr);
  EXPECT_EQ(game::SC_FPSCounter::Instance().Get(), &Get<game::SC_FPSCounter>("FPS"));
}

class MouseLookTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kCameras);
    Frame();
  }
};

TEST_F(MouseLookTest, DragsTurnByFrameTimeAndPitchStopsAtNinety) {
  auto& look = Get<game::MouseLookAround>("Looker");
  Frame([](InputSystem& in) { in.TouchDown(1, {500, 500}); });
  Frame([](InputSystem& in) { in.TouchMove(1, {510, 500}); });
  EXPECT_NEAR(look.rotationY, 60.0f, 1e-3f);  // 10 px in 1/60 s x 360
  // The finger moves 100 px down in five frames and then 300 px up in ten. At the rate above that
  // is far more than the range allows, so both limits are reached and the pitch must stop there.
  for (int i = 0; i < 5; ++i) {
    Frame([&](InputSystem& in) {
      in.TouchMove(1, {510, 500 - 20.0f * static_cast<float>(i + 1)});
    });
  }
  EXPECT_FLOAT_EQ(look.rotationX, 90.0f);
  for (int i = 0; i < 10; ++i) {
    Frame([&](InputSystem& in) {
      in.TouchMove(1, {510, 400 + 30.0f * static_cast<float>(i + 1)});
    });
  }
  EXPECT_FLOAT_EQ(look.rotationX, -90.0f);
  Frame([](InputSystem& in) { in.TouchUp(1); });
  // Time for the camera to settle 3 units behind the target, measured along its own view
  // direction.
  Wait(3.0);
  const Vector3 behind =
      Object("Target").transform().position() - Object("Looker").transform().forward() * 3.0f;
  EXPECT_NEAR(glm::length(Object("Looker").transform().position() - behind), 0.0f, 0.01f);
}

class DeerTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kCreatures);
    Frame();
  }
  game::DeerController& deer(const char* name) {
    return Get<game::DeerController>(std::string("Herd/") + name);
  }
  engine::Animator& anim(const char* name) {
    return Get<engine::Animator>(std::string("Herd/") + name);
  }
};

TEST_F(DeerTest, AWalkingDeerPacesAndFirstTurnsAroundAfterFiveSeconds) {
  Wait(4.9);
  EXPECT_NEAR(Object("Herd/Walker").transform().eulerAngles().y, 0.0f, 1e-3f);  // heading north
  EXPECT_NEAR(Object("Herd/Walker").transform().position().z, 4.9f, 0.05f);
  EXPECT_TRUE(anim("Walker").GetBool("Walk"));
  // About 0.2 s after the turn begins, some 12 frames have each closed 0.5/60 of the gap, which
  // gives a yaw near 17 degrees, inside the bounds below.
  Wait(0.3);
  EXPECT_FLOAT_EQ(deer("Walker").maxRotation, 180.0f);  // toward south
  const float yaw = Object("Herd/Walker").transform().eulerAngles().y;
  EXPECT_GT(yaw, 0.1f);
  EXPECT_LT(yaw, 30.0f);                        // easing: 0.5 of the remaining angle per second
  EXPECT_TRUE(anim("Walker").GetBool("Walk"));  // walking comes before the idle request
  // After about 6.7 s of easing the rest of the angle is near 180 x 0.035, or 6 degrees, within
  // the tolerance of 10.
  Wait(6.5);
  EXPECT_NEAR(Object("Herd/Walker").transform().eulerAngles().y, 180.0f, 10.0f);
}

TEST_F(DeerTest, AWalkingDeerTurnedFromOutsideWalksOnFromItsNewHeading) {
  // Turned itself, or carried round by its parent: either way its next step starts from the
  // heading it has now, easing back toward north (0.5 of the remaining angle per second).
  for (const char* turned : {"Herd/Walker", "Herd"}) {
    // Both rounds together take about 2 s, well before the first turn-around at 5 s, so north is
    // still the heading the deer eases to.
    Wait(1.0);
    engine::Transform& walker = Object("Herd/Walker").transform();
    Object(turned).transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    const Vector3 from = walker.position();
    Frame();
    // One frame closes 0.5/60 of the 90 degrees, leaving 89.25. That is so close to east that the
    // step is almost wholly along x.
    EXPECT_NEAR(walker.eulerAngles().y, 90.0f * (1.0f - 0.5f / 60.0f), 1e-3f) << turned;
    EXPECT_GT(walker.position().x - from.x, 0.99f / 60.0f) << turned;  // east, at 1 per second
    EXPECT_NEAR(walker.position().z, from.z, 1e-3f) << turned;
    // Parent and deer are both put back, so that the second round starts facing north as the first
    // did.
    Object("Herd").transform().SetRotation(engine::Quat::identity);
    walker.SetRotation(engine::Quat::identity);
  }
}

TEST_F(DeerTest, EatAndSitLastSixSecondsAndEatWaitsForSitting) {
  deer("Grazer").sit = true;
  Frame();
  EXPECT_TRUE(anim("Grazer").GetBool("Sit"));
  deer("Grazer").eat = true;  // sitting: eating has to wait
  Wait(3.0);
  EXPECT_FALSE(anim("Grazer").GetBool("Eat"));
  // Just over 6 s since sitting began: it ends, and the eating requested meanwhile starts without
  // being asked for again.
  Wait(3.1);
  EXPECT_FALSE(deer("Grazer").sit);
  EXPECT_FALSE(anim("Grazer").GetBool("Sit"));
  EXPECT_TRUE(anim("Grazer").GetBool("Eat"));
  Wait(6.1);
  EXPECT_FALSE(deer("Grazer").eat);
  EXPECT_FALSE(anim("Grazer").GetBool("Eat"));
}

TEST_F(DeerTest, AJumpWhileEatingRestartsEatingWhichEndsWithTheFirstRoutine) {
  deer("Grazer").eat = true;
  Wait(2.0);
  deer("Grazer").jump = true;
  Frame();
  EXPECT_TRUE(anim("Grazer").GetBool("Jump"));
  EXPECT_FALSE(anim("Grazer").GetBool("Eat"));
  Frame();
  EXPECT_TRUE(anim("Grazer").GetBool("Eat"));  // eat still set: a second routine starts
  // The second routine, begun about 2 s in, would run until about 8 s. The first one clears the
  // shared flag at 6 s, which stops the eating for both.
  Wait(4.1);                                   // the first routine ends at 6 s
  EXPECT_FALSE(deer("Grazer").eat);
  EXPECT_FALSE(anim("Grazer").GetBool("Eat"));
}

// A walking deer keeps its "Walk" parameter true however it was changed from outside: set to
// false by other code, or reset by a rebind.
TEST_F(DeerTest, AWalkingDeerSetsWalkAgainAfterItWasChangedFromOutside) {
  Frame();
  ASSERT_TRUE(anim("Walker").GetBool("Walk"));
  anim("Walker").SetBool("Walk", false);
  Frame();
  EXPECT_TRUE(anim("Walker").GetBool("Walk"));
  anim("Walker").Rebind();
  // The rebind puts the parameter back to false at once; the deer corrects it only when its next
  // frame runs.
  EXPECT_FALSE(anim("Walker").GetBool("Walk"));
  Frame();
  EXPECT_TRUE(anim("Walker").GetBool("Walk"));
  Frame();
  EXPECT_TRUE(anim("Walker").GetBool("Walk"));
}

// An eating or sitting deer keeps its parameter true however it was changed from outside: set
// to false by other code, or reset by a rebind, after the deer had already read it as true.
TEST_F(DeerTest, AnEatingOrSittingDeerSetsItsParameterAgainAfterItWasChangedFromOutside) {
  struct Case {
    const char* parameter;
    // A pointer to the flag lets one loop body serve both actions, setting and reading it through
    // the row.
    bool game::DeerController::*flag;
    bool rebind;
  };
  const Case cases[] = {
      {"Eat", &game::DeerController::eat, false},
      {"Eat", &game::DeerController::eat, true},
      {"Sit", &game::DeerController::sit, false},
      {"Sit", &game::DeerController::sit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + (c.rebind ? ", rebound" : ", set false"));
    deer("Grazer").*c.flag = true;
    for (int i = 0; i < 3; ++i) Frame();  // set, then read as true, then known
    ASSERT_TRUE(anim("Grazer").GetBool(c.parameter));
    if (c.rebind) {
      anim("Grazer").Rebind();
    } else {
      anim("Grazer").SetBool(c.parameter, false);
    }
    EXPECT_FALSE(anim("Grazer").GetBool(c.parameter));
    Frame();
    EXPECT_TRUE(anim("Grazer").GetBool(c.parameter));
    Frame();
    EXPECT_TRUE(anim("Grazer").GetBool(c.parameter));
    // Long enough for a routine started by the frame after the change, and it leaves the deer idle
    // for the next row, where sitting would hold up eating.
    Wait(6.5);  // every routine started has ended
    EXPECT_FALSE(deer("Grazer").*c.flag);
    EXPECT_FALSE(anim("Grazer").GetBool(c.parameter));
  }
}

TEST_F(DeerTest, EatingStopsWalkingUntilItEnds) {
  deer("Walker").eat = true;
  Frame();
  // Read after the frame in which eating began, so the 3 s that follow must not add a single step.
  const float z = Object("Herd/Walker").transform().position().z;
  EXPECT_FALSE(anim("Walker").GetBool("Walk"));
  Wait(3.0);
  EXPECT_FLOAT_EQ(Object("Herd/Walker").transform().position().z, z);
  // This brings the total to about 6.2 s, past the six seconds of eating, and the deer moves on by
  // itself.
  Wait(3.2);
  EXPECT_GT(Object("Herd/Walker").transform().position().z, z);
  EXPECT_TRUE(anim("Walker").GetBool("Walk"));
}

TEST_F(DeerTest, HitFiresOnceAndAStandingDeerIdlesAtEachTurnAround) {
  deer("Grazer").hit = true;
  Frame();
  EXPECT_TRUE(anim("Grazer").GetBool("Hit"));
  // The flag is a one-time request: the controller clears it in the frame that passes it to the
  // animator, while the parameter is still true.
  EXPECT_FALSE(deer("Grazer").hit);
  // Past the turn-around at 5 s, where a deer that does not walk asks for idling and the request
  // is used up at once.
  Wait(5.2);
  EXPECT_TRUE(anim("Grazer").GetBool("Idle"));
  EXPECT_FALSE(deer("Grazer").idle);
}

TEST_F(DeerTest, ADeerWithoutItsAnimationControllerStandsStill) {
  // Runs past the first turn-around time, and the warning must still have been logged once, not in
  // each frame.
  Wait(6.0);
  EXPECT_EQ(Object("Herd/Stray").transform().position(), Vector3(0.0f));
  EXPECT_EQ(CountLines(engine::LogLevel::Warning,
                       "DeerController: no animation controller on Herd/Stray"),
            1);
}

}  // namespace
}  // namespace gametest
