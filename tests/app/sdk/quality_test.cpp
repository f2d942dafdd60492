// The quality adjuster of the splash scene: its decision table on a launched phone, and runs on
// worlds that describe a slow, low-memory phone whose battery runs down.
#include "engine/audio/audio_listener.h"
#include "engine/device/device_info.h"
#include "engine/settings/application_settings.h"
#include "engine/settings/screen.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk/quality/quality_adjuster.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
using Level = sdk::QualityAdjuster::DeviceQualityLevel;

// A remote "AdsConfig" whose quality switches are as given.
std::string QualityConfig(bool enable, bool keepChecking, bool changeResolution) {
  Json config = ShippedAdsConfig();
  Json& c = config["Configs"]["Config"];
  c["EnableQualityAdjuster"] = enable;
  c["KeepCheckingQuality"] = keepChecking;
  c["ChangeResolution"] = changeResolution;
  return config.dump();
}

class Quality : public SdkLaunch {
 protected:
  sdk::QualityAdjuster& adjuster() {
    engine::Engine::Scope s(engine());
    return *sdk::QualityAdjuster::Instance();
  }
  // The levels the trace shows applied, in order.
  std::vector<std::string> LevelsApplied() const {
    std::vector<std::string> out;
    for (const auto& r : Records("quality")) {
      if (r["change"] == "level") out.push_back(r["level"].get<std::string>());
    }
    return out;
  }
};

// One decision: the level before, the free memory and the measured frame rate.
struct Decision {
  const char* name;
  Level before;
  int freeMemory;
  int frameRate;
  Level after;
  bool halved;  // with ChangeResolution on
};

class QualityDecision : public Quality, public ::testing::WithParamInterface<Decision> {};

TEST_P(QualityDecision, FollowsTheThresholds) {
  const Decision& d = GetParam();
  Launch();
  RunUntil(1.0);
  engine::Engine::Scope s(engine());
  sdk::ServiceSettings::Current().ChangeResolution = true;
  engine().State<engine::DeviceInfo>().freeMemory = d.freeMemory;
  sdk::QualityAdjuster& q = adjuster();
  q.CurrentQuality = d.before;
  q.averageFrameRate = d.frameRate;
  q.AdjustQualitySettings("test");
  EXPECT_EQ(q.CurrentQuality, d.after);
  EXPECT_EQ(q.availableMemory, d.freeMemory);
  EXPECT_EQ(q.lowResolution, d.halved);
  const engine::Resolution& r = engine().State<engine::Screen>().currentResolution;
  EXPECT_EQ(r.width, d.halved ? q.width / 2 : q.width);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QualityDecision,
    ::testing::Values(
        // The first decision places the device by memory.
        Decision{"first2500", Level::UnDefined, 2500, 31, Level::High, false},
        Decision{"first3500", Level::UnDefined, 3500, 31, Level::UltraHigh, false},
        Decision{"first700", Level::UnDefined, 700, 31, Level::Low, false},
        Decision{"first400", Level::UnDefined, 400, 31, Level::Poor, false},
        Decision{"exactly500IsNotPoor", Level::UnDefined, 500, 31, Level::Low, false},
        Decision{"exactly1000IsNotLow", Level::UnDefined, 1000, 31, Level::Medium, false},
        Decision{"exactly30MeetsTheTarget", Level::UnDefined, 1500, 30, Level::Medium, false},
        // Later checks only lower the level.
        Decision{"highStaysAt2500", Level::High, 2500, 31, Level::High, false},
        Decision{"highFallsAt1500", Level::High, 1500, 31, Level::Medium, false},
        Decision{"lowStaysAt3500", Level::Low, 3500, 31, Level::Low, false},
        Decision{"poorStaysPoor", Level::Poor, 400, 31, Level::Poor, false},
        // A frame rate below target sends anything above Low to Low; the resolution halves
        // only below target - 5.
        Decision{"fps29AtMedium", Level::Medium, 1500, 29, Level::Low, false},
        Decision{"fps25AtHigh", Level::High, 2500, 25, Level::Low, false},
        Decision{"fps24AtMedium", Level::Medium, 1500, 24, Level::Low, true},
        Decision{"fps24AtLowChangesNothing", Level::Low, 1500, 24, Level::Low, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Quality, TheRestoredResolutionNeedsMoreThanTheTarget) {
  Launch();
  RunUntil(1.0);
  engine::Engine::Scope s(engine());
  sdk::ServiceSettings::Current().ChangeResolution = true;
  sdk::QualityAdjuster& q = adjuster();
  q.averageFrameRate = 20;
  q.AdjustDynamicResolution();
  ASSERT_TRUE(q.lowResolution);
  q.averageFrameRate = 30;
  q.AdjustDynamicResolution();
  EXPECT_TRUE(q.lowResolution);
  q.averageFrameRate = 31;
  q.AdjustDynamicResolution();
  EXPECT_FALSE(q.lowResolution);
  EXPECT_EQ(engine().State<engine::Screen>().currentResolution.width, q.width);
}

// A slow phone with little memory and a battery running down, all switches on.
constexpr const char* kSlowPhone = R"({
  "device": {"freeMemory": 2500, "batteryLevel": 0.5},
  "deviceTimeline": [
    {"at": 30, "frameTime": 0.045},
    {"at": 60, "frameTime": 0.0166},
    {"at": 100, "freeMemory": 400},
    {"at": 120, "batteryLevel": 0.15},
    {"at": 160, "lowMemoryWarning": true}
  ]
})";

TEST_F(Quality, SlowLowMemoryPhoneFallsStepByStepAndSavesBattery) {
  Launch(WorldWith(Json::parse(kSlowPhone), QualityConfig(true, true, true)));
  RunUntil(200.0);
  // High by memory at first, Low once the frame rate drops, Poor once memory runs out; the
  // battery check at 145 s saves battery, which blocks later decisions but not the low-memory
  // warning at 160 s.
  EXPECT_EQ(LevelsApplied(), (std::vector<std::string>{"High", "Low", "Poor", "Low"}));
  std::vector<int> widths;
  for (const auto& r : Records("quality")) {
    if (r["change"] == "resolution") widths.push_back(r["width"].get<int>());
  }
  const int width = adjuster().width;
  EXPECT_EQ(widths, (std::vector<int>{width / 2, width}));  // halved at 22 fps, restored at 60
  EXPECT_TRUE(HasRecord("quality", "change", "batterySaving"));
  EXPECT_TRUE(adjuster().isBatteryLow);
  {
    engine::Engine::Scope s(engine());
    EXPECT_EQ(engine().State<engine::ApplicationSettings>().targetFrameRate, 30);
  }
  EXPECT_TRUE(Has("Kavaro: Quality Adjuster:: Battery-saving mode enabled."));
  EXPECT_TRUE(Has("Low memory warning received."));
  EXPECT_EQ(Events("Firebase", "HighQuality").size(), 1u);
  EXPECT_EQ(Events("Firebase", "LowQuality").size(), 1u);
  EXPECT_EQ(Events("Firebase", "PoorQuality").size(), 1u);
  const auto poor = Events("Firebase", "PoorQuality")[0];
  EXPECT_EQ(poor["params"][0][0], "AvaileableMemory");
  EXPECT_EQ(poor["params"][0][2], 400);
}

// A phone at 22 real frames per second while the game runs slowed to a tenth: the periodic
// check reads the real rate, drops to Low and halves the resolution.
TEST_F(Quality, TheFrameRateIsMeasuredInRealFramesWhileTheGameIsSlowed) {
  Launch(WorldWith(Json::parse(R"({"device": {"freeMemory": 2500},
                                   "deviceTimeline": [{"at": 1, "frameTime": 0.045}]})"),
                   QualityConfig(true, true, true)));
  RunUntil(40.0);
  {
    engine::Engine::Scope s(engine());
    engine().SetTimeScale(0.1f);
  }
  RunUntil(110.0);  // 40 s of game time, then 7 more: the periodic check comes
  EXPECT_TRUE(Has("Kavaro: Quality Adjuster:: Average FPS: 22"));
  EXPECT_EQ(adjuster().averageFrameRate, 22);
  EXPECT_EQ(LevelsApplied(), (std::vector<std::string>{"High", "Low"}));
  EXPECT_TRUE(adjuster().lowResolution);
}

// Battery saving takes the audio, the resolution and the frame rate; once the phone charges, the
// next battery check gives them back and decides the quality again.
TEST_F(Quality, BatterySavingEndsWhenTheBatteryIsSufficientAgain) {
  struct Case {
    const char* name;
    const char* step;  // what makes the battery sufficient at 100 s
  };
  for (const Case& c : {Case{"charging", R"({"at": 100, "batteryStatus": "Charging"})"},
                        Case{"aboveTheThreshold", R"({"at": 100, "batteryLevel": 0.6})"}}) {
    SCOPED_TRACE(c.name);
    Launch(WorldWith(Json::parse(std::string(R"({"device": {"freeMemory": 2500},
        "deviceTimeline": [{"at": 30, "batteryLevel": 0.15}, )") +
                                 c.step + "]}"),
                     QualityConfig(true, true, true)));
    engine::Resolution native;
    int highFrameRate = 0;
    {
      RunUntil(20.0);
      engine::Engine::Scope s(engine());
      native = engine().State<engine::Screen>().currentResolution;
      highFrameRate = engine().State<engine::ApplicationSettings>().targetFrameRate;
      engine::AudioListener::volume = 0.7f;
    }
    RunUntil(80.0);  // the check at 70 s saves battery
    {
      engine::Engine::Scope s(engine());
      ASSERT_TRUE(adjuster().isBatteryLow);
      EXPECT_TRUE(static_cast<bool>(engine::AudioListener::pause));
      EXPECT_EQ(engine().State<engine::Screen>().currentResolution.width, native.width / 2);
    }
    RunUntil(150.0);  // the check at 140 s finds the battery sufficient
    engine::Engine::Scope s(engine());
    EXPECT_FALSE(adjuster().isBatteryLow);
    EXPECT_FALSE(static_cast<bool>(engine::AudioListener::pause));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.7f);
    EXPECT_EQ(engine().State<engine::Screen>().currentResolution, native);
    EXPECT_EQ(engine().State<engine::ApplicationSettings>().targetFrameRate, highFrameRate);
    EXPECT_TRUE(Has("Kavaro: Quality Adjuster:: Battery-saving mode ended."));
    const auto saving = Records("quality");
    ASSERT_FALSE(saving.empty());
    bool ended = false;
    for (const auto& r : saving) {
      ended = ended || (r["change"] == "batterySaving" && r["on"] == false &&
                        r["restoredResolutionAndAudio"] == true);
    }
    EXPECT_TRUE(ended);
  }
}

TEST_F(Quality, PoorDeviceStopsTheSdksAdWork) {
  Json world = Json::parse(kSlowPhone);
  world["device"]["freeMemory"] = 300;
  Launch(WorldWith(world, QualityConfig(true, true, false)));
  RunUntil(12.0);
  EXPECT_EQ(adjuster().CurrentQuality, Level::Poor);
  engine::Engine::Scope s(engine());
  EXPECT_FALSE(kavaro().ShowInterestitial(sdk::Placeholders::Default, "test", nullptr));
  EXPECT_TRUE(Has("Kavaro: Device Quality Poor : SDK Working Stopped."));
}

TEST_F(Quality, WithoutKeepCheckingOnlyTheRemoteDecisionHappens) {
  Json world = Json::parse(kSlowPhone);
  Launch(WorldWith(world, QualityConfig(true, false, true)));
  RunUntil(215.0);
  EXPECT_EQ(LevelsApplied(), (std::vector<std::string>{"High"}));
  EXPECT_EQ(Records("quality")[0]["reason"].get<std::string>().rfind("FirebaseManager", 0), 0u);
  EXPECT_TRUE(Has("Kavaro: Quality Adjuster has Started."));
  EXPECT_FALSE(Has("Low memory warning received."));
  EXPECT_FALSE(HasRecord("quality", "change", "batterySaving"));
  EXPECT_FALSE(adjuster().isBatteryLow);
}

TEST_F(Quality, LowMemoryWarningAtPoorRaisesToLowOnce) {
  Json world = Json::parse(R"({"device": {"freeMemory": 300}, "deviceTimeline": [
      {"at": 20, "lowMemoryWarning": true}, {"at": 30, "lowMemoryWarning": true}]})");
  Launch(WorldWith(world, QualityConfig(true, true, false)));
  RunUntil(40.0);
  EXPECT_EQ(LevelsApplied(), (std::vector<std::string>{"Poor", "Low"}));
  EXPECT_EQ(Count("Low memory warning received."), 1);  // it unsubscribed after the first
}

}  // namespace
}  // namespace sdktest
