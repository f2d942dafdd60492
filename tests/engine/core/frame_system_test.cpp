// Per-frame systems take their turns at their frame points, in frame order, between the
// engine's own steps; the engine knows them only as FrameSystems.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace enginetest {
namespace {

// Indexed by the value of FramePoint, so the names must stand in the order of the enum.
constexpr const char* kPointNames[] = {"InputBegin", "InputClicks", "Navigation", "Physics",
                                       "Animation",  "Audio",       "GuiBegin"};
// Catches a point added or removed, but not two points that changed places.
static_assert(std::size(kPointNames) == engine::kFramePointCount);

// Serves every frame point and notes each turn as "Name.Point".
template <int N>
class PointProbe : public engine::FrameSystem {
 public:
  // Sets every bit of the mask, so a newly added point is served without a change here.
  Points framePoints() const override { return ~Points{0}; }
  void OnFramePoint(engine::FramePoint point, engine::Engine& e) override {
    // The number keeps the lines of different probes apart; each N is also a type of its own and
    // so has its own engine state.
    e.State<Journal>().Add("System" + std::to_string(N) + "." +
                           kPointNames[static_cast<int>(point)]);
  }
};

// Serves only the animation point.
class AnimationOnly : public engine::FrameSystem {
 public:
  Points framePoints() const override { return Bit(engine::FramePoint::Animation); }
  void OnFramePoint(engine::FramePoint, engine::Engine& e) override {
    e.State<Journal>().Add("AnimationOnly");
  }
};

// Notes its per-frame steps.
class Stepper : public engine::Component {
 public:
  void Update() override { journal().Add("Update"); }
  void LateUpdate() override { journal().Add("LateUpdate"); }
  void OnGUI() override { journal().Add("OnGUI"); }
};

// Makes a frame system from its per-frame step.
class Maker : public engine::Component {
 public:
  // The first call makes the system and later frames get the same one back; a second instance
  // would double the lines of the next frame.
  void Update() override { engine::Engine::Current().State<PointProbe<2>>(); }
};

class FrameSystemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEmpty();
    // The step leaves a line in the journal, which shows its turn between InputBegin and
    // InputClicks.
    engine().SetInputStep([] { journal().Add("input step"); });
  }
};

TEST_F(FrameSystemTest, PointsComeInFrameOrderBetweenTheSteps) {
  engine().State<PointProbe<1>>();
  engine().CreateObject("S").AddComponent<Stepper>();
  RunFrames(1);
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{
                             "System1.InputBegin", "input step", "System1.InputClicks",
                             "System1.Navigation", "System1.Physics", "Update", "LateUpdate",
                             "System1.Animation", "System1.Audio", "System1.GuiBegin", "OnGUI"}));
}

// The other five points and the input step go on at time scale zero.
TEST_F(FrameSystemTest, NavigationAndPhysicsWaitWhileTheTimeScaleIsZero) {
  engine().State<PointProbe<1>>();
  engine().SetTimeScale(0.0f);
  RunFrames(1);
  EXPECT_EQ(TakeLines(),
            (std::vector<std::string>{"System1.InputBegin", "input step", "System1.InputClicks",
                                      "System1.Animation", "System1.Audio", "System1.GuiBegin"}));
  engine().SetTimeScale(1.0f);
  RunFrames(1);
  // All seven points and the input step: the two that waited are back.
  EXPECT_EQ(TakeLines().size(), 8u);
}

TEST_F(FrameSystemTest, SystemsAtOnePointGoInTheOrderTheyWereMadeAndOnlyAtTheirPoints) {
  engine().State<AnimationOnly>();
  engine().State<PointProbe<1>>();
  // Without the input step the journal holds only the systems' lines, so the indexes below count
  // turns at points.
  engine().SetInputStep({});
  RunFrames(1);
  const std::vector<std::string> seen = TakeLines();
  // Seven lines from the probe and one from AnimationOnly. Four points come before Animation, so
  // its two turns are at indexes 4 and 5.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[4], "AnimationOnly");
  EXPECT_EQ(seen[5], "System1.Animation");
}

// Maker creates the system in Update, when the points up to Physics have passed; Animation, Audio
// and GuiBegin are still to come.
TEST_F(FrameSystemTest, ASystemMadeDuringAFrameServesTheLaterPointsOfThatFrame) {
  engine().CreateObject("M").AddComponent<Maker>();
  RunFrames(1);
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"input step", "System2.Animation",
                                                   "System2.Audio", "System2.GuiBegin"}));
  RunFrames(1);
  EXPECT_EQ(TakeLines().size(), 8u);  // every point once, and the input step
}

}  // namespace
}  // namespace enginetest
