// The consent platform's answer on a whole launch: when it forbids ad requests, no ad network
// is started or asked for an ad, the facade refuses every format by its no-ad road, and the
// game and analytics go on.
#include "app/launch/play.h"
#include "app_test_support.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
using sdk::Kavaro;
using sdk::Placeholders;

struct ConsentCase {
  const char* name;
  bool canRequestAds;
};

class ConsentPlay : public ::testing::TestWithParam<ConsentCase> {
 protected:
  void SetUp() override { apptest::RegisterTestComponents(); }
};

// The story played through by the autopilot on the default world with this consent answer.
TEST_P(ConsentPlay, TheConsentAnswerDecidesWhetherAnyAdIsRequested) {
  const ConsentCase& c = GetParam();
  apptest::TempDir dir;
  Json world;
  world["consent"]["canRequestAds"] = c.canRequestAds;
  apptest::WriteFile(dir / "world.json", world.dump());
  app::PlayOptions o;
  o.world = dir / "world.json";
  o.trace = dir / "trace.jsonl";
  o.prefs = dir / "prefs.db";
  const app::PlaySummary s = app::Play(o, nullptr);
  ASSERT_EQ(s.launches.size(), 1u);
  const app::LaunchResult& r = s.launches[0];

  int consentTrue = 0, consentFalse = 0, networkWork = 0, firebaseEvents = 0;
  for (const std::string& line : apptest::Lines(apptest::ReadFile(*o.trace))) {
    const Json rec = Json::parse(line);
    if (rec["kind"] == "ad") {
      if (rec.value("call", "") == "SetHasUserConsent") {
        (rec["value"] == true ? consentTrue : consentFalse) += 1;
      } else {
        ++networkWork;  // a start, a load, a view, a show or any answer
      }
    }
    if (rec["kind"] == "analytics" && rec["service"] == "Firebase" && rec.contains("params")) {
      ++firebaseEvents;
    }
  }
  EXPECT_EQ(consentTrue, c.canRequestAds ? 1 : 0);
  EXPECT_EQ(consentFalse, c.canRequestAds ? 0 : 1) << "the network hears the real answer";
  if (c.canRequestAds) {
    EXPECT_GT(networkWork, 0);
    EXPECT_EQ(r.sdk.consent, "answered: ads may be requested");
  } else {
    EXPECT_EQ(networkWork, 0) << "no network is started, loaded or shown";
    EXPECT_EQ(r.sdk.consent, "answered: ads may not be requested; no ads requested");
    EXPECT_EQ(r.sdk.appOpenAdsShown, 0);
    EXPECT_EQ(r.sdk.adRevenue, 0.0);
  }
  // The game and analytics go on either way.
  EXPECT_EQ(s.levelsCompleted, 10);
  EXPECT_GT(firebaseEvents, 10);
  EXPECT_FALSE(r.sdk.splashEnd.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentPlay,
                         ::testing::Values(ConsentCase{"adsAllowed", true},
                                           ConsentCase{"adsRefused", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ConsentRefused : public SdkLaunch {};

TEST_F(ConsentRefused, EveryFormatTakesItsNoAdRoad) {
  Launch(R"({"consent": {"canRequestAds": false}})");
  RunUntil(45.0);
  ASSERT_TRUE(
      Has("Kavaro: Consent does not allow ads to be requested. Starting analytics so start-up "
          "goes on."));
  engine::Engine::Scope scope(engine());
  Kavaro& k = kavaro();
  records_.clear();

  int failures = 0;
  bool rewarded = false;
  k.showRewardedVideoAds(
      Placeholders::Reward, "t", [&] { rewarded = true; }, [&] { ++failures; });
  k.showRVInter(
      Placeholders::Reward, "t", [&] { rewarded = true; }, [&] { ++failures; });
  EXPECT_EQ(failures, 2) << "each caller hears that there is no ad";
  EXPECT_FALSE(k.ShowInterestitial(Placeholders::LevelComplete, "t", [&] { rewarded = true; }));
  k.ShowBanner(Placeholders::Menu, "t", 0, 0, 1, false);
  k.showBigBanner(Placeholders::Menu, "t", 4, 4);
  EXPECT_FALSE(k.isRewardedVideoAvailable(Placeholders::Reward, true));
  EXPECT_FALSE(k.isInterestitialAvailable(Placeholders::Default, true));
  EXPECT_FALSE(k.isRewardedInterestitialAvailble());
  // The resume path asks for no app-open ad either.
  k.lastAdShownTime = 0;
  openAds().checkForOpenAdsOnStateChanged(true);
  RunUntil(60.0);
  EXPECT_EQ(Records("toast").size(), 2u) << "the player is told of both rewarded refusals";
  EXPECT_FALSE(rewarded);
  EXPECT_TRUE(Records("ad").empty()) << Records("ad").front().dump();
  EXPECT_FALSE(k.bannerBeingShown);
  EXPECT_FALSE(k.BigbannerBeingShown);
  EXPECT_EQ(openAds().appOpenAdsShown, 0);
}

}  // namespace
}  // namespace sdktest
