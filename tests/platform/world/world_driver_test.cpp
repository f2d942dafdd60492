/*
 * Runs a WorldDriver inside an engine and checks that what a JSON world describes reaches the
 * engine's device, screen and UI state, at launch and as the connectivity schedule advances. Each
 * test calls Start once, which builds the driver and engine, applies the launch state and loads
 * the one scene. Frames then moves time on by 0.1 s a frame and records the reachability seen in
 * each. Time carries over, so a second Frames continues where the first stopped. ForceConnectivity
 * overrides the schedule until its next step falls due.
 */
#include "platform/world/world_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "engine/settings/screen.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::NetworkReachability;

// Members are destroyed in reverse order, so the scope and engine go before the driver that the
// engine's step callback uses and the stream its trace writes to. A new member that the engine
// refers to belongs above engine_.
class WorldDriverTest : public ::testing::Test {
 protected:
  void Start(const std::string& worldJson) {
    auto content = engine::Content::FromFiles(
        {{"build.json", R"({"scenes": ["empty"]})"}, {"scenes/empty.json", R"({"name": "E"})"}},
        "test");
    driver_ = std::make_unique<platform::WorldDriver>(platform::World::Parse(worldJson, "w.json"));
    engine::EngineConfig config;
    config.frameTime = 0.1;
    engine_ = std::make_unique<engine::Engine>(engine::LaunchFrom(content), config);
    scope_ = std::make_unique<engine::Engine::Scope>(*engine_);
    // Set before the scene load, so the trace begins with the load lines that the schedule test
    // expects.
    engine_->trace().SetOutput(&trace_);
    engine_->SetPlatformStep([this] { driver_->Step(*engine_); });
    // Puts the launch state in place before a frame has run; the first test reads it straight
    // after Start.
    driver_->Begin(*engine_);
    engine_->scenes().LoadSceneNow(0);
  }
  void TearDown() override {
    // The scope was built on the engine, so it ends while the engine still exists.
    scope_.reset();
    engine_.reset();
  }

  NetworkReachability reachability() {
    return engine_->State<engine::DeviceInfo>().internetReachability;
  }
  // Runs frames and returns the reachability the frame's components saw at each.
  std::vector<NetworkReachability> Frames(int n) {
    std::vector<NetworkReachability> seen;
    // Expected results rely on this callback running after the platform step of the same frame: a
    // step due at 0.3 s already shows in what frame 3 records.
    engine_->SetInputStep([&] { seen.push_back(reachability()); });
    for (int i = 0; i < n; ++i) engine_->RunFrame();
    // The callback holds a reference to the local vector. Left in place, it would write to a dead
    // vector on a later frame.
    engine_->SetInputStep({});
    return seen;
  }

  std::ostringstream trace_;
  std::unique_ptr<platform::WorldDriver> driver_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Engine::Scope> scope_;
};

constexpr auto Wifi = NetworkReachability::ReachableViaLocalAreaNetwork;
constexpr auto Carrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr auto None = NetworkReachability::NotReachable;

TEST_F(WorldDriverTest, BeginAppliesTheDeviceAndScreen) {
  Start(R"({"device": {"model": "Tab", "freeMemory": 900, "batteryLevel": 0.3,
                       "batteryStatus": "Charging", "orientation": "Portrait",
                       "screen": {"width": 800, "height": 1280, "dpi": 213, "refreshRate": 90}},
            "connectivity": [{"at": 0, "reachability": "carrier"}]})");
  const auto& info = engine_->State<engine::DeviceInfo>();
  EXPECT_EQ(info.deviceModel, "Tab");
  EXPECT_EQ(info.freeMemory, 900);
  EXPECT_FLOAT_EQ(info.batteryLevel, 0.3f);
  EXPECT_EQ(info.batteryStatus, engine::BatteryStatus::Charging);
  EXPECT_EQ(info.platform, engine::RuntimePlatform::Android);
  EXPECT_EQ(info.internetReachability, Carrier);
  const auto& screen = engine_->State<engine::Screen>();
  EXPECT_EQ(screen.width, 800);
  EXPECT_EQ(screen.height, 1280);
  EXPECT_FLOAT_EQ(screen.dpi, 213.0f);
  EXPECT_EQ(screen.orientation, engine::ScreenOrientation::Portrait);
  EXPECT_EQ(screen.currentResolution, (engine::Resolution{800, 1280, 90}));
  EXPECT_EQ(engine_->State<engine::UiSystem>().screenSize(), engine::Vector2(800.0f, 1280.0f));
}

TEST_F(WorldDriverTest, ScheduleFlipsAtItsTimes) {
  // Frames at 0.0, 0.1, ..., 0.7 s; steps at 0.3 s and 0.5 s (reached despite rounding).
  Start(R"({"connectivity": [{"at": 0, "reachability": "wifi"}, {"at": 0.3, "reachability": "none"},
                             {"at": 0.5, "reachability": "carrier"}]})");
  EXPECT_EQ(Frames(8), (std::vector{Wifi, Wifi, Wifi, None, None, Carrier, Carrier, Carrier}));
  // The step at 0 leaves no connectivity line, since it is the launch state; the changes at 0.3
  // and 0.5 s each leave one, with "world" as the source.
  EXPECT_EQ(trace_.str(),
            R"({"t":0.0,"frame":0,"kind":"scene","step":"load requested","index":0,"name":"E"})"
            "\n"
            R"({"t":0.0,"frame":0,"kind":"scene","step":"loaded","index":0,"name":"E"})"
            "\n"
            R"({"t":0.0,"frame":0,"kind":"scene","step":"activated","index":0,"name":"E"})"
            "\n"
            R"({"t":0.0,"frame":0,"kind":"focus","value":true,"cause":"launch"})"
            "\n"
            R"({"t":0.3,"frame":3,"kind":"connectivity","reachability":"none","source":"world"})"
            "\n"
            R"({"t":0.5,"frame":5,"kind":"connectivity","reachability":"carrier","source":"world"})"
            "\n");
}

TEST_F(WorldDriverTest, ForcedStateHoldsUntilTheNextScheduledStep) {
  Start(R"({"connectivity": [{"at": 0, "reachability": "carrier"},
                             {"at": 0.5, "reachability": "none"},
                             {"at": 0.8, "reachability": "wifi"}]})");
  // Runs frames 0 and 1, at 0.0 and 0.1 s, so the forcing starts between two scheduled steps.
  Frames(2);
  driver_->ForceConnectivity(*engine_, false);
  EXPECT_EQ(reachability(), None);
  EXPECT_TRUE(driver_->forced());
  // Held through frames 2..4, then the step at 0.5 s ends it.
  EXPECT_EQ(Frames(4), (std::vector{None, None, None, None}));
  EXPECT_FALSE(driver_->forced());
  // On while the schedule says none: wifi; the step at 0.8 s then takes over.
  driver_->ForceConnectivity(*engine_, true);
  EXPECT_EQ(reachability(), Wifi);
  // Frames 6 to 8, at 0.6, 0.7 and 0.8 s: the first two see the forced wifi, the third the
  // scheduled one.
  EXPECT_EQ(Frames(3), (std::vector{Wifi, Wifi, Wifi}));
}

TEST_F(WorldDriverTest, ForcedOnKeepsTheScheduledKindOfConnection) {
  Start(R"({"connectivity": [{"at": 0, "reachability": "carrier"}]})");
  driver_->ForceConnectivity(*engine_, false);
  // Forcing on brings back carrier because the schedule has a connection at this time; wifi is the
  // stand-by for a schedule that says none.
  driver_->ForceConnectivity(*engine_, true);
  EXPECT_EQ(reachability(), Carrier);
  EXPECT_EQ(Frames(3), (std::vector{Carrier, Carrier, Carrier}));
}

}  // namespace
