#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/launch/play.h"
#include "app_test_support.h"

namespace {

using apptest::AppTest;
using apptest::Lines;
using apptest::ReadFile;
using apptest::TempDir;

// The shipped gameplay scene played by an input script: the gorilla walks the main street,
// rides the street horse, walks into the street gun, shoots the guard ahead and takes the
// other guard's baton.
class CityStreetTest : public AppTest {
 protected:
  std::vector<nlohmann::json> Run(const TempDir& dir, std::optional<double> transformEvery = {}) {
    app::PlayOptions o;
    o.content = std::filesystem::path(ONSLAUGHT_FIXTURES_DIR) / "../../content";
    o.script = apptest::FixtureDir() / "city_street.txt";
    o.trace = dir / "trace.jsonl";
    o.launch.autopilot = false;
    o.launch.startScene = "GamePlay";
    o.launch.level = 11;  // no story level: the street is free to roam
    o.launch.transformEvery = transformEvery;
    app::Play(o, nullptr);
    std::vector<nlohmann::json> out;
    for (const std::string& line : Lines(ReadFile(*o.trace)))
      out.push_back(nlohmann::json::parse(line));
    return out;
  }
  static double FirstTime(const std::vector<nlohmann::json>& trace, const std::string& text) {
    for (const auto& r : trace) {
      if (r["kind"] == "log" && r["text"] == text) return r["t"].get<double>();
    }
    return -1.0;
  }
};

TEST_F(CityStreetTest, TheTraceShowsEveryStepOfTheRun) {
  TempDir dir;
  const auto trace = Run(dir);

  // Walking: the body's records climb north along the street before the mount.
  const double mounting = FirstTime(trace, "Rider: mounting Stables/StreetHorse");
  ASSERT_GT(mounting, 0.0);
  std::vector<double> walkZ;
  for (const auto& r : trace) {
    if (r["kind"] == "transform" && r["subject"] == "body" && r["t"].get<double>() < mounting) {
      walkZ.push_back(r["position"][2].get<double>());
    }
  }
  ASSERT_GE(walkZ.size(), 10u);
  EXPECT_LT(walkZ.front(), -105.0);
  EXPECT_GT(walkZ.back(), -75.0);

  const double mounted = FirstTime(trace, "Rider: mounted");
  const double dismounted = FirstTime(trace, "Rider: dismounted");
  EXPECT_GT(mounted, mounting);
  EXPECT_GT(dismounted, mounted);
  bool rode = false;
  for (const auto& r : trace) {
    rode |= r["kind"] == "transform" && r["path"] == "Stables/StreetHorse/Seat/Gorilla";
  }
  EXPECT_TRUE(rode);

  double firstPerson = -1.0;
  for (const auto& r : trace) {
    if (firstPerson < 0 && r["kind"] == "active" && r["path"] == "Player/FirstPerson" &&
        r["value"] == true) {
      firstPerson = r["t"].get<double>();
    }
  }
  EXPECT_GT(firstPerson, dismounted);

  std::vector<double> guardLeft;
  int batonHits = 0;
  for (const auto& r : trace) {
    if (r["kind"] != "damage") continue;
    if (r["to"] == "Guards/StreetGuard") guardLeft.push_back(r["left"].get<double>());
    if (r["from"] == "Guards/BatonGuard/Baton" && r["to"] == "Player/FirstPerson/FPSPlayer")
      ++batonHits;
  }
  EXPECT_EQ(guardLeft, (std::vector<double>{30, 10, -10}));
  EXPECT_GT(FirstTime(trace, "Enemy died: Guards/StreetGuard"), firstPerson);
  EXPECT_GE(batonHits, 5);
  bool firstPersonCamera = false;
  for (const auto& r : trace)
    firstPersonCamera |= r["kind"] == "transform" && r.value("mode", "") == "FirstPerson";
  EXPECT_TRUE(firstPersonCamera);
}

TEST_F(CityStreetTest, ASamplingPeriodWritesTransformsAtThatRate) {
  TempDir dir;
  const auto trace = Run(dir, 2.0);
  int body = 0;
  for (const auto& r : trace) body += r["kind"] == "transform" && r["subject"] == "body";
  // 45 s at one record per 2 s, plus one whenever the body becomes another object.
  EXPECT_GE(body, 22);
  EXPECT_LE(body, 27);
}

}  // namespace
