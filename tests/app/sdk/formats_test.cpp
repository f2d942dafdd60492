// The format managers on a launch of the shipped content past its splash: loads and their
// retries, shows and the AdMob fail-over, rewards, callbacks, banners, the ad shower, and the
// reports that come from broken or late network callbacks.
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/meta/registry.h"
#include "engine/prefs/preferences_store.h"
#include "game/level_selection/level_selection.h"
#include "game/scene/scene_controller.h"
#include "platform/max/max_stand_in.h"
#include "platform/native/native_ad_view.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/formats/ad_shower.h"
#include "sdk/formats/admob_banners.h"
#include "sdk/formats/admob_rv_inter.h"
#include "sdk/formats/interestitials_manager.h"
#include "sdk/formats/max_banners.h"
#include "sdk/formats/native_ads_handler.h"
#include "sdk/formats/rv_manager.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk/revenue/revenue_ledger.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
using platform::max::Format;
using sdk::Kavaro;
using sdk::Placeholders;

// The tests share this fixture: a launch is brought to a settled state, the managers are driven
// directly or MAX's listeners are raised by hand, and the outcome is read from the trace records,
// the log and the managers' public fields. The manager accessors are used after Begin, which makes
// the launch and opens the engine scope.
class Formats : public SdkLaunch {
 protected:
  // A launch 45 s in: splash over, the launch ad's spacing passed, every format loaded.
  void Begin(Json extra = Json::object(), std::optional<Json> config = std::nullopt) {
    Launch(WorldWith(std::move(extra), config ? std::optional(config->dump()) : std::nullopt));
    RunUntil(45.0);
    // Held in a member and not in a local, so the scope outlives Begin and covers the rest of the
    // test body.
    scope_ = std::make_unique<engine::Engine::Scope>(engine());
  }
  void TearDown() override {
    // The scope was made from the engine of this launch, so it is released before the base class
    // tears the launch down.
    scope_.reset();
    SdkLaunch::TearDown();
  }
  // Measured in unscaled time, so the wait also ends when a test has set the time scale to 0.
  void RunFor(double seconds) { RunUntil(engine().time().unscaledTime + seconds); }
  platform::MaxStandIn& Max() {
    return platform::Services::Of(engine()).Get<platform::MaxStandIn>();
  }
  sdk::InterestitialsManager& inter() { return *sdk::InterestitialsManager::Instance(); }
  sdk::RVManager& rv() { return *sdk::RVManager::Instance(); }
  sdk::AdmobRVInter& rvInter() { return *sdk::AdmobRVInter::Instance(); }
  // The `ad` records of a network and format with this call or answer.
  int AdRecords(std::string_view network, std::string_view format, std::string_view key,
                std::string_view value) const {
    // The count covers the whole launch, splash included, so tests that care about one show
    // compare with a count taken before it. The optional keys are checked with contains first,
    // because reading a missing key of a const JSON object is not allowed; the network key is read
    // unchecked and must be in each ad record.
    int n = 0;
    for (const auto& r : Records("ad")) {
      n += r["network"] == network && r.contains("format") && r["format"] == format &&
                   r.contains(std::string(key)) && r[std::string(key)] == value
               ? 1
               : 0;
    }
    return n;
  }
  int AdEvents(std::string_view name, std::string_view format) const {
    int n = 0;
    for (const auto& e : Events("Firebase", name)) {
      // A parameter is a triple of name, type and value, for example
      // ["Placeholder","string","Menu"], so the name is p[0] and the value p[2].
      for (const auto& p : e["params"]) n += p[0] == "AdFormat" && p[2] == format ? 1 : 0;
    }
    return n;
  }

  // Null until Begin runs; a test that launches again must reset it first.
  std::unique_ptr<engine::Engine::Scope> scope_;
};

// A configuration whose every slot is served by `network`, fail-over as given.
Json Config(int network, bool failOver) {
  // In the tests below network 1 stands for AppLovin MAX and 2 for AdMob. The settings are changed
  // on a copy of the shipped configuration, and entries without a Config or Inter section stay as
  // they are, since contains is false for them.
  Json c = WithEveryNetwork(ShippedAdsConfig(), network);
  for (auto& [entry, value] : c.items()) {
    if (value.contains("Config")) value["Config"]["ShowAdmobOnMaxFailOver"] = failOver;
    if (value.contains("Inter")) value["Inter"]["StartFromSession"] = 0;
  }
  return c;
}

// The failures are raised back to back with no frame between them, so no scheduled retry runs and
// the delay is read straight after each callback. The wait doubles from 2 and stops at 64. The
// fill comes just before the fourth failure: a reset there would give 2 again, where 16 is
// expected.
TEST_F(Formats, MaxLoadRetriesWaitTwoToSixtyFourSecondsAndASuccessResetsNothing) {
  Begin();
  // Failures 1..3, a load that fills, then failures 4..7: the delays go on growing.
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  for (Format f : {Format::Interstitial, Format::Rewarded}) {
    SCOPED_TRACE(static_cast<int>(f));
    auto& listeners = Max().listeners(f);
    std::vector<double> delays;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (i == 3) {
        for (const auto& l : listeners.loaded)
          l("unit", Max().Info(platform::AdFormatKind::Interstitial, "unit"));
      }
      for (const auto& l : listeners.loadFailed) l("unit", {204, "No fill"});
      delays.push_back(f == Format::Interstitial ? inter().retryDelay : rv().retryDelay);
    }
    EXPECT_EQ(delays, expected);
  }
}

// This test measures the real waits in the trace, where the one above reads only the delay field.
// It launches directly because it needs nothing but records. The fourth load follows the first by
// 2.5 + 4.5 + 8.5 = 15.5 s, which has to fit into the 40 s run.
TEST_F(Formats, AFailedMaxLoadIsRetriedAfterItsDelay) {
  Json extra;
  extra["max"]["formats"]["interstitial"] = {{"fill", 0}, {"loadDelay", 0.5}};
  // Without the fail-over AdMob does not start, so one load chain runs.
  Launch(WorldWith(extra, Config(1, false).dump()));
  RunUntil(40.0);
  std::vector<double> loads;
  for (const auto& r : Records("ad")) {
    // A request carries a call key and the network's reply an answer key, so this keeps the
    // replies out of the list of times.
    if (r["network"] == "AppLovinMAX" && r.contains("format") && r["format"] == "interstitial" &&
        r.contains("call")) {
      loads.push_back(r["t"].get<double>());
    }
  }
  // The first load, then one 0.5 s answer plus 2, 4 and 8 s of waiting each.
  ASSERT_GE(loads.size(), 4u);
  // The tolerance of 0.05 s is three frames of 1/60 s, room for an answer and a retry that each
  // wait for a frame.
  EXPECT_NEAR(loads[1] - loads[0], 2.5, 0.05);
  EXPECT_NEAR(loads[2] - loads[1], 4.5, 0.05);
  EXPECT_NEAR(loads[3] - loads[2], 8.5, 0.05);
}

struct FailOverCase {
  const char* name;
  bool rewarded;
  double admobFill;  // 1: an AdMob ad is held when MAX has none
  // The value the show call must return, which is also whether AdMob receives a show call.
  bool shown;
  // Tested for null alone: a non-null value means one AdFailedToShow event is expected, and the
  // text itself is not compared.
  const char* admobStatus;  // the AdMob failure event, if any
};

// The parameter comes in through WithParamInterface because Formats already descends from the test
// base class; TestWithParam would bring in a second one.
class FailOver : public Formats, public ::testing::WithParamInterface<FailOverCase> {};

// MAX never fills in this world, so the show always reaches the fail-over, and the AdMob fill
// decides the result. With fill 1 the held AdMob ad is shown and the call returns true; with fill
// 0 it returns false and a second failure event is sent for AdMob.
TEST_P(FailOver, MaxWithoutAnAdFallsBackToAHeldAdmobAd) {
  const FailOverCase& c = GetParam();
  const char* format = c.rewarded ? "rewarded" : "interstitial";
  Json extra;
  extra["max"]["formats"][format] = {{"fill", 0}};
  extra["admob"]["formats"][format] = {{"fill", c.admobFill}};
  Begin(extra, Config(1, true));
  bool failed = false;
  const bool shown = c.rewarded
                         ? rv().showRewardedVideoAds(nullptr, [&] { failed = true; })
                         : kavaro().ShowInterestitial(Placeholders::LevelComplete, "t", nullptr);
  EXPECT_EQ(shown, c.shown);
  // The interstitial call is given no failure callback, so the flag can become true only in the
  // rewarded cases.
  EXPECT_EQ(failed, c.rewarded && !c.shown);
  // The trace and the analytics spell the formats differently: "rewarded" in the ad records is
  // "RewardedVideo" in the events. A mismatch here would count zero without any error.
  const char* formatName = c.rewarded ? "RewardedVideo" : "Interestitial";
  EXPECT_EQ(AdEvents("AdFailedToShowIsNull", formatName), 1) << "MAX had no ad";
  EXPECT_EQ(AdEvents("AdFailedToShow", formatName), c.admobStatus ? 1 : 0);
  EXPECT_EQ(AdRecords("AdMob", format, "call", "show"), c.shown ? 1 : 0);
  EXPECT_EQ(AdEvents("ShowAdRequested", formatName), 0) << "no show request on the fail-over";
}

INSTANTIATE_TEST_SUITE_P(
    Managers, FailOver,
    ::testing::Values(FailOverCase{"InterWithAdmob", false, 1, true, nullptr},
                      FailOverCase{"InterWithoutAdmob", false, 0, false, "AdFailedToShow"},
                      FailOverCase{"RewardedWithAdmob", true, 1, true, nullptr},
                      FailOverCase{"RewardedWithoutAdmob", true, 0, false, "AdFailedToShow"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ad on screen belongs to AdMob while MAX keeps failing and retrying behind it. If such a
// retry made the fail-over load AdMob again, the new ad would take the place of the one being
// watched and its close and reward would be lost.
TEST_F(Formats, ARewardedAdShownByFailOverKeepsItsCloseAndRewardThroughMaxRetries) {
  Json extra;
  extra["max"]["formats"]["rewarded"] = {{"fill", 0}};
  // Long enough on screen for MAX's load retries to come due while it is up.
  extra["admob"]["formats"]["rewarded"] = {{"watchSeconds", 90}};
  Begin(extra, Config(1, true));
  auto admobLoadTimes = [&] {
    std::vector<double> times;
    for (const auto& r : Records("ad")) {
      if (r["network"] == "AdMob" && r.value("format", "") == "rewarded" &&
          r.value("call", "") == "load") {
        times.push_back(r["t"].get<double>());
      }
    }
    return times;
  };
  const std::size_t loadsBefore = admobLoadTimes().size();
  int completed = 0;
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++completed; }, nullptr));
  const double shownAt = engine().time().unscaledTime;
  const int maxLoads = AdRecords("AppLovinMAX", "rewarded", "call", "load");
  // Stepping frame by frame stops the run on the frame of the close, so the checks after it start
  // from a known moment. The limit of 120 s leaves 30 s beyond the 90 s of watching.
  while (!Has("Kavaro: HandleRewardedVideoAdClosed event received")) {
    ASSERT_LT(engine().time().unscaledTime, shownAt + 120.0) << "the close never came";
    engine().RunFrame();
  }
  const double closedAt = TimeOf("Kavaro: HandleRewardedVideoAdClosed event received");
  EXPECT_GT(AdRecords("AppLovinMAX", "rewarded", "call", "load"), maxLoads)
      << "MAX retried while the AdMob ad was on screen";
  // The reward callback is delivered by a later frame step, so a few frames must run before it can
  // be counted.
  RunFor(0.1);
  EXPECT_EQ(completed, 1) << "the reward of the ad on screen is delivered";
  const std::vector<double> loads = admobLoadTimes();
  ASSERT_EQ(loads.size(), loadsBefore + 1) << "nothing replaced the ad on screen; its close "
                                              "loads the next one";
  // The same timestamp as the close shows that the close handler itself asks for the next ad, not
  // a delayed retry.
  EXPECT_NEAR(loads.back(), closedAt, 1e-6);
  // The hold on app-open ads outlasts the close: it is still set 0.1 s later and gone 15.5 s after
  // that, which keeps an app-open ad from following directly on the rewarded one.
  EXPECT_TRUE(kavaro().pauseOpenAds);
  RunFor(15.5);
  EXPECT_FALSE(kavaro().pauseOpenAds) << "the app-open hold is released after the close";
}

// No frame runs between the show and the checks, so a callback left for a frame step would leave
// failedBeforeReturn false. Callers must therefore expect the failure callback to run inside their
// own call.
TEST_F(Formats, WithoutFailOverTheRewardedFailureCallbackRunsBeforeTheShowReturns) {
  Json extra;
  extra["max"]["formats"]["rewarded"] = {{"fill", 0}};
  Begin(extra, Config(1, false));
  bool returned = false;
  bool failedBeforeReturn = false;
  returned = rv().showRewardedVideoAds([] { ADD_FAILURE() << "no ad, no reward"; },
                                       [&] { failedBeforeReturn = !returned; });
  EXPECT_FALSE(returned);
  EXPECT_TRUE(failedBeforeReturn);
  EXPECT_EQ(AdRecords("AdMob", "rewarded", "call", "show"), 0);
}

// The refused show still stores its callback. The second show is for another placement and passes
// null, which does not replace what is stored, so the close of ad "b" runs the callback given with
// "a".
TEST_F(Formats, AStoredInterstitialCallbackWaitsForTheNextCloseOfAnyPlacement) {
  Begin(Json::object(), Config(1, true));
  int closed = 0;
  kavaro().lastAdShownTime = kavaro().UtcNowSeconds();  // the spacing refuses this show
  EXPECT_FALSE(kavaro().ShowInterestitial(Placeholders::LevelFailed, "a", [&] { ++closed; }));
  EXPECT_TRUE(Has("Kavaro: Cannot Show Ads because of time."));
  // Zero puts the last ad far back in UTC seconds, so the spacing no longer refuses a show.
  kavaro().lastAdShownTime = 0;
  const int loads = AdRecords("AppLovinMAX", "interstitial", "call", "load");
  ASSERT_TRUE(kavaro().ShowInterestitial(Placeholders::Menu, "b", nullptr));
  RunFor(4.9);
  EXPECT_EQ(closed, 0) << "still on screen";
  // The close arrives in the platform step; the callback runs on the frame after.
  while (!Has("Kavaro: InterHandleAdClosed event received")) engine().RunFrame();
  EXPECT_EQ(closed, 0);
  engine().RunFrame();
  EXPECT_EQ(closed, 1);
  RunFor(1.0);
  EXPECT_EQ(closed, 1) << "delivered once";
  EXPECT_EQ(AdRecords("AppLovinMAX", "interstitial", "call", "load"), loads + 1)
      << "reloaded on close";
}

// MAX's close is itself enough to complete the ad, while AdMob's counts only if the reward came
// before it. With watchedToEnd 0 no reward comes, so network 1 completes once and network 2 not at
// all.
TEST_F(Formats, AMaxRewardedAdClosedEarlyStillCompletesAnAdmobOneDoesNot) {
  for (int network : {1, 2}) {
    SCOPED_TRACE(network);
    Json extra;
    extra["max"]["formats"]["rewarded"] = {{"watchedToEnd", 0}};
    extra["admob"]["formats"]["rewarded"] = {{"watchedToEnd", 0}};
    // On the second pass the scope still belongs to the first launch and has to go before Begin
    // launches again; on the first pass it is null and this does nothing.
    scope_.reset();
    Begin(extra, Config(network, false));
    int completed = 0;
    ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++completed; }, nullptr));
    RunFor(4.0);
    EXPECT_EQ(completed, network == 1 ? 1 : 0);
    EXPECT_EQ(Has("Kavaro: Rewarded Video Ad is not completed or callback is Null."), network == 2);
  }
}

TEST_F(Formats, ARewardAfterTheCloseGrantsNothingMore) {
  Json extra;
  extra["admob"]["formats"]["rewarded"] = {{"reward", "afterClose"}};
  extra["max"]["formats"]["rewarded"] = {{"reward", "afterClose"}};
  for (int network : {1, 2}) {
    SCOPED_TRACE(network);
    scope_.reset();
    Begin(extra, Config(network, false));
    int completed = 0;
    ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++completed; }, nullptr));
    // Long enough for both the close and the reward that trails it; the log line checked below
    // shows that MAX's late reward did arrive.
    RunFor(7.0);
    // AppLovin MAX completes on its close; AdMob's late reward counts for nothing.
    EXPECT_EQ(completed, network == 1 ? 1 : 0);
    EXPECT_FALSE(rv().rewardedVideoAdisCompleted) << "nothing left to grant the next ad";
    // MAX's late reward reaches the manager, which ignores it; AdMob's ad is destroyed by the
    // reload on its close, and a destroyed ad raises nothing.
    EXPECT_EQ(Has("Kavaro: Max RV reward after the ad closed: ignored."), network == 1);
  }
}

// Sampling drops the impression after the network has reported it: the paid answer is in the
// trace, but no revenue event, AdPaid event or attribution record follows, and the ad spacing is
// not moved.
TEST_F(Formats, SamplingAtRateOneStopsEveryMaxRewardedImpression) {
  Begin(Json::object(), Config(1, false));
  kavaro().SamplingEnabled = true;
  kavaro().samplingRate = 1.0f;
  const double lastShown = kavaro().lastAdShownTime;
  // The launch may already have sent attribution records, so the count is compared with this one
  // and not with zero.
  const std::size_t revenues = Records("attribution").size();
  ASSERT_TRUE(rv().showRewardedVideoAds(nullptr, nullptr));
  RunFor(1.0);
  EXPECT_EQ(AdRecords("AppLovinMAX", "rewarded", "answer", "paid"), 1);
  // Impressions from the launch itself are allowed; Begin stops at 45 s, so an event at or after
  // that time would come from this show.
  EXPECT_TRUE(Events("Firebase", "ad_impression").empty() ||
              Events("Firebase", "ad_impression").back()["t"].get<double>() < 45.0);
  EXPECT_EQ(AdEvents("AdPaid", "RewardedVideo"), 0);
  EXPECT_EQ(Records("attribution").size(), revenues);
  EXPECT_EQ(kavaro().lastAdShownTime, lastShown);
}

TEST_F(Formats, BrokenPaidValuesAreLoggedAndNeverCounted) {
  Begin(Json::object(), Config(1, false));
  const double revenue = sdk::RevenueLedger::Current().thisLaunch();
  // One value below zero and one far too large, each sent to the interstitial and the banner
  // listeners. The log checks below take one value from each format.
  for (double bad : {-0.5, 5000.0}) {
    auto info = Max().Info(platform::AdFormatKind::Interstitial, "u");
    info.Revenue = bad;
    for (const auto& l : Max().listeners(Format::Interstitial).revenuePaid) l("u", info);
    for (const auto& l : Max().listeners(Format::Banner).revenuePaid) l("u", info);
  }
  RunFor(0.1);
  // Exact equality is right here, because an ignored value adds nothing at all to the ledger.
  EXPECT_EQ(sdk::RevenueLedger::Current().thisLaunch(), revenue);
  EXPECT_EQ(Count("Kavaro: Max Inter paid event with an impossible revenue -0.500000 ignored."), 1);
  EXPECT_EQ(Count("Kavaro: Max Banner paid event with an impossible revenue 5000.000000 ignored."),
            1);
}

// The flags set by a reward or a close are consumed by a frame step, so a stray callback that was
// accepted could complete the wrong ad later.
TEST_F(Formats, CloseAndRewardWithoutAShowAreIgnored) {
  Begin(Json::object(), Config(1, false));
  const auto info = Max().Info(platform::AdFormatKind::Rewarded, "u");
  for (const auto& l : Max().listeners(Format::Rewarded).reward) l("u", {}, info);
  for (const auto& l : Max().listeners(Format::Rewarded).hidden) l("u", info);
  for (const auto& l : Max().listeners(Format::Interstitial).hidden) l("u", info);
  RunFor(0.1);
  EXPECT_FALSE(rv().rewardedVideoAdisCompleted);
  EXPECT_FALSE(rv().rewardedVideoAdClosed);
  EXPECT_FALSE(inter().interAdClosed);
  // These lines prove that the callbacks were refused; the flags alone could be false because a
  // frame step had already taken them and cleared them.
  EXPECT_TRUE(Has("Kavaro: Max RV hidden without being shown: ignored."));
  EXPECT_TRUE(Has("Kavaro: Max Inter hidden without being shown: ignored."));
}

TEST_F(Formats, OffTheMainThreadCallbacksAreQueuedAndStillDeliverTheReward) {
  Json extra;
  extra["max"]["offMainThread"] = true;
  Begin(extra, Config(1, false));
  int completed = 0;
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++completed; }, nullptr));
  RunFor(6.0);
  // Exactly one completion: the callbacks pass through the queue without being lost or delivered
  // twice.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(AdEvents("AdPaid", "RewardedVideo"), 1);
}

// The delay starts at 2 s for the reload after the first close and is 4 s after the later show
// without an ad. The load that filled in between does not set it back.
TEST_F(Formats, RewardedInterstitialCompletesFailsAndReloadsWithTheGrowingDelay) {
  Begin(Json::object(), Config(2, false));
  int completed = 0, failed = 0;
  ASSERT_TRUE(rvInter().isRewardedIntertitialAvailable());
  ASSERT_TRUE(rvInter().showAdmobRVInter(
      0, [&] { ++completed; }, [&] { ++failed; }));
  RunFor(6.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(rvInter().retryDelay, 2.0);
  // The reload comes 2 s after the close; the ad held blocks further loads.
  const int loads = AdRecords("AdMob", "rewardedInterstitial", "call", "load");
  RunFor(4.0);
  EXPECT_EQ(AdRecords("AdMob", "rewardedInterstitial", "call", "load"), loads + 1);
  // A direct load call while an ad is held must add no request, so the count stays the same.
  rvInter().loadAdmobRVInter();
  EXPECT_EQ(AdRecords("AdMob", "rewardedInterstitial", "call", "load"), loads + 1);
  // Closed without the reward: the failure callback.
  rvInter()._rewardedInterstitialAd.reset();
  rvInter().CurrentlyTheAdIsBeingLoaded = false;
  EXPECT_FALSE(rvInter().showAdmobRVInter(
      0, [&] { ++completed; }, [&] { ++failed; }));
  EXPECT_EQ(failed, 0) << "from the frame step, not inside the call";
  // The failure callback is checked after two frames. RVManager differs here: without the
  // fail-over it runs that callback inside the show call.
  engine().RunFrame();
  engine().RunFrame();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(rvInter().retryDelay, 4.0);
}

TEST_F(Formats, ACollapsibleAdmobBannerGetsTheExtraOfItsEdge) {
  Begin();
  using P = platform::admob::AdPosition;
  struct Case {
    P position;
    bool allowed;
    std::optional<std::string> extra;
  };
  // The vertical edge decides the value, so TopLeft gives "top" and BottomRight gives "bottom".
  // Center has no edge to fold to, and Top is refused by the switch. Center follows BottomRight on
  // purpose: an extra left over from the request before would show up there.
  const Case cases[] = {{P::Bottom, true, "bottom"},
                        {P::TopLeft, true, "top"},
                        {P::BottomRight, true, "bottom"},
                        {P::Center, true, std::nullopt},
                        {P::Top, false, std::nullopt}};
  sdk::AdmobBanners& banners = *sdk::AdmobBanners::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    sdk::ServiceSettings::Current().AreExpandableBanner = c.allowed;
    banners.ShowBanner(0, static_cast<int>(c.position), true, false);
    const auto& extras = banners.SimpleBannerRequest.Extras;
    auto it = extras.find("collapsible");
    EXPECT_EQ(it == extras.end() ? std::nullopt : std::optional(it->second), c.extra);
  }
}

TEST_F(Formats, AHideWhileAMaxBannerLoadsLeavesNoBannerOnScreen) {
  Begin();
  sdk::MaxBanners& banners = *sdk::MaxBanners::Instance();
  banners.ShowBanner(0, 1, false, true);
  // No frame runs after the show, so the hide arrives while the load is still pending.
  banners.hideBanner();
  RunFor(3.0);
  EXPECT_FALSE(kavaro().bannerBeingShown);
  EXPECT_EQ(AdRecords("AppLovinMAX", "banner", "answer", "loaded"), 0)
      << "no answer is traced for a view already destroyed";
  // The flag stays set because no load answer has come to clear it.
  EXPECT_TRUE(kavaro().bannerHideCallSent);
  // A network that still reports the load: the handler hides again and clears the flag.
  for (const auto& l : Max().listeners(Format::Banner).loaded) {
    l("u", Max().Info(platform::AdFormatKind::Banner, "u"));
  }
  EXPECT_FALSE(kavaro().bannerBeingShown);
  EXPECT_FALSE(kavaro().bannerHideCallSent);
  // The handler's second hide finds no view; the exception is caught and logged, so it does not
  // reach the network's callback.
  EXPECT_TRUE(
      Has("Kavaro: Exception while Hiding Max Banner: No ad view exists for ad unit "
          "a1c4e2f09b7d3658"));
}

struct BannerStay {
  const char* name;
  bool admob;
  bool click;
};

class BannerStays : public Formats, public ::testing::WithParamInterface<BannerStay> {};

// The manager is called directly, so the network under test does not depend on which one the
// configuration picks for banners.
TEST_P(BannerStays, ABannerStaysUntilHiddenAndClosesOnlyAfterAClick) {
  const BannerStay& c = GetParam();
  Json extra;
  extra[c.admob ? "admob" : "max"]["formats"]["banner"] = {{"click", c.click}};
  Begin(extra);
  const char* network = c.admob ? "AdMob" : "AppLovinMAX";
  // Both branches are cast to the common base because a conditional expression cannot find it by
  // itself from two sibling classes.
  sdk::BannerManager& banners =
      c.admob ? static_cast<sdk::BannerManager&>(*sdk::AdmobBanners::Instance())
              : static_cast<sdk::BannerManager&>(*sdk::MaxBanners::Instance());
  banners.ShowBanner(0, 0, false, false);
  RunFor(30.0);
  EXPECT_TRUE(kavaro().bannerBeingShown) << "still on screen";
  EXPECT_EQ(AdRecords(network, "banner", "answer", "clicked"), c.click ? 1 : 0);
  // The view reports a close only when the player comes back from the advertiser.
  EXPECT_EQ(AdRecords(network, "banner", "answer", "closed"), c.click && c.admob ? 1 : 0);
  EXPECT_EQ(Count("Kavaro: BannerHandleAdClosed event received"), c.click && c.admob ? 1 : 0);
  banners.hideBanner();
  EXPECT_FALSE(kavaro().bannerBeingShown);
}

INSTANTIATE_TEST_SUITE_P(Networks, BannerStays,
                         ::testing::Values(BannerStay{"AdmobUnclicked", true, false},
                                           BannerStay{"AdmobClicked", true, true},
                                           BannerStay{"MaxUnclicked", false, false},
                                           BannerStay{"MaxClicked", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Formats, NoAnswerIsTracedForAnAdmobBannerViewDestroyedBeforeItLoaded) {
  Begin();
  sdk::AdmobBanners& banners = *sdk::AdmobBanners::Instance();
  banners.ShowBanner(0, 0, false, false);
  banners.showBigBanner(4);
  banners.hideBanner();
  banners.hideBigBanner();
  RunFor(5.0);
  // These counts show that both views were really created; without them the loop below would also
  // pass on a trace with no views at all.
  EXPECT_EQ(AdRecords("AdMob", "banner", "call", "bannerView"), 1);
  EXPECT_EQ(AdRecords("AdMob", "mrec", "call", "bannerView"), 1);
  for (const auto& r : Records("ad")) {
    const std::string format = r.value("format", "");
    EXPECT_FALSE(r["network"] == "AdMob" && r.contains("answer") &&
                 (format == "banner" || format == "mrec"))
        << r.dump();
  }
  EXPECT_FALSE(kavaro().bannerBeingShown);
  EXPECT_FALSE(kavaro().BigbannerBeingShown);
}

// MAX answers with a failure after 0.1 s. The fail-over then creates a single AdMob view, which
// has the rest of the 2 s to load.
TEST_F(Formats, AMaxBannerFailureFailsOverToAnAdmobBannerOnTheNextFrame) {
  Json extra;
  extra["max"]["formats"]["banner"] = {{"fill", 0}, {"loadDelay", 0.1}};
  Begin(extra, Config(1, true));
  kavaro().DefaultAdmobBannerPosition = static_cast<int>(platform::admob::AdPosition::Bottom);
  sdk::MaxBanners::Instance()->ShowBanner(0, 1, false, false);
  RunFor(2.0);
  EXPECT_TRUE(Has("Kavaro: Banner Ads Failed to Show for Max Trying Admob."));
  EXPECT_EQ(AdRecords("AdMob", "banner", "call", "bannerView"), 1);
  EXPECT_TRUE(kavaro().bannerBeingShown) << "the AdMob banner loaded";
}

TEST_F(Formats, AMaxMediumRectangleBeforeInitialisationIsNotCreatedButPlaced) {
  Begin();
  // The switch is off for this one call and is put back straight after it, so the rest of the
  // launch does not see it.
  kavaro().AdsSDKInitialized = false;
  sdk::MaxBanners::Instance()->showBigBanner(7);
  kavaro().AdsSDKInitialized = true;
  // The position is stored although the creation is refused, so the 7 asked for is not lost.
  EXPECT_EQ(kavaro().DefaultMaxMRECPosition, 7);
  EXPECT_EQ(AdRecords("AppLovinMAX", "mrec", "call", "create"), 0);
  EXPECT_TRUE(Has("Kavaro: SDK is not Initialized. Make sure you have called init function."));
}

// The log counts add up over both passes. The first pass leaves its screen open and yields one
// event and one ad request; the second closes its screen after 0.3 s, before the wait is over, so
// the counts must still be 1. With time scale 0, a wait in game time would never end and the first
// pass would fail.
TEST_F(Formats, TheAdShowerWaitsRealTimeWhileThePausedGameStandsStill) {
  Begin();
  // Level 4 is being played; the selection screen's choice is still the first level.
  game::SceneController::instance()->currentLevel = 4;
  for (bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort);
    engine().SetTimeScale(0.0f);
    engine::GameObject& screen = engine().CreateObject(cutShort ? "Closed" : "Open");
    auto& shower = screen.AddComponent<sdk::AdShower>();
    shower.showreward = true;
    shower.ShowIntestitial = true;
    RunFor(cutShort ? 0.3 : 0.55);
    if (cutShort) screen.SetActive(false);
    RunFor(0.5);
    const int requests = Count("Kavaro: Trying to show ad for Default");
    // The event carries 3 while the current level is 4, one lower; it follows the level being
    // played and not the choice on the selection screen.
    EXPECT_EQ(Count("Kavaro: [Firebase] Event Logged: Onslaught3Completed"), 1)
        << "only the screen left open sends it";
    EXPECT_EQ(requests, 1);
    // Closing the screen is what hides the big banner, so the line is absent after the first pass,
    // whose screen is still open.
    EXPECT_EQ(Has("Kavaro: Hiding BigBannerAds: "), cutShort);
  }
}

TEST_F(Formats, AnOutageFailsEveryLoadAndDrawnDelaysStayInTheirBounds) {
  Json extra;
  extra["max"]["outages"] = Json::array({{{"from", 0}, {"to", 30}}});
  extra["admob"]["formats"]["interstitial"] = {{"loadDelay", 1.0}, {"loadDelayMax", 3.0}};
  extra["admob"]["formats"]["rewarded"] = {{"loadDelay", 1.0}, {"loadDelayMax", 3.0}};
  Begin(extra);
  int outageFailures = 0, maxLoaded = 0;
  std::map<std::string, double> asked;
  std::vector<double> delays;
  for (const auto& r : Records("ad")) {
    if (r["network"] == "AppLovinMAX" && r.contains("answer") && r.contains("error")) {
      outageFailures += r["t"].get<double>() < 30.0 &&
                        r["error"] == "Network error: the ad server is not answering";
    }
    if (r["network"] == "AppLovinMAX" && r.contains("answer") && r["answer"] == "loaded") {
      maxLoaded += r["t"].get<double>() < 30.0;
    }
    if (r["network"] != "AdMob" || !r.contains("format")) continue;
    const std::string key = r["format"].get<std::string>();
    if (key != "interstitial" && key != "rewarded") continue;
    // Each load overwrites the time of the one before, so an answer is measured from the latest
    // request of its format.
    if (r.contains("call") && r["call"] == "load") asked[key] = r["t"].get<double>();
    if (r.contains("answer") && r["answer"] == "loaded" && asked.contains(key)) {
      delays.push_back(r["t"].get<double>() - asked[key]);
    }
  }
  EXPECT_GT(outageFailures, 0);
  EXPECT_EQ(maxLoaded, 0) << "nothing loads during the outage";
  ASSERT_FALSE(delays.empty());
  for (double d : delays) {
    EXPECT_GE(d, 1.0 - 1e-6);
    // An answer is handed over on a frame, so the upper bound allows one frame of 1/60 s beyond
    // the longest delay.
    EXPECT_LE(d, 3.0 + 1.0 / 60.0);
  }
}

TEST_F(Formats, TheLevelUnlockBadgesVideoUnlocksOneMoreLevel) {
  Begin();
  engine().prefs().SetInt("LevelsUnlocked", 2);
  engine().scenes().LoadSceneNow(3);  // level selection
  RunFor(1.0);
  game::LevelSelection* selection = engine().FindObjectOfType<game::LevelSelection>();
  ASSERT_NE(selection, nullptr);
  // The operation is looked up by name in the registered type, so the test also fails if
  // WatchVideo is no longer registered.
  const engine::OperationInfo* watch = selection->type().FindOperation("WatchVideo");
  ASSERT_NE(watch, nullptr);
  watch->call(*selection, {});
  // No frame has run since the call, so the video cannot have closed yet. The unlock moves 2 to 3
  // only after the close.
  EXPECT_EQ(engine().prefs().GetInt("LevelsUnlocked", 0), 2) << "not before the video closes";
  RunFor(6.0);
  EXPECT_EQ(AdRecords("AppLovinMAX", "rewarded", "answer", "closed"), 1);
  EXPECT_EQ(engine().prefs().GetInt("LevelsUnlocked", 0), 3);
}

TEST_F(Formats, TheNativeAdViewFollowsTheSwitchAndItsPaidImpressionIsReported) {
  Begin();
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    // The switch is set before the handler is added, and each pass builds its own screen, so the
    // first pass cannot affect the view of the second.
    sdk::FirebaseManager::Instance().EnableNativeAds = enabled;
    engine::GameObject& screen = engine().CreateObject(enabled ? "On" : "Off");
    engine::GameObject& view = engine().CreateObject("NativeAd", &screen);
    view.AddComponent<platform::NativeAdView>();
    screen.AddComponent<sdk::Kavaro_NativeAdsHandler>().nativeAdHolder = &view;
    RunFor(2.0);
    EXPECT_EQ(view.activeSelf(), enabled);
  }
  EXPECT_TRUE(Has("Kavaro: NativeAds are Disabled."));
  EXPECT_TRUE(Has("Kavaro: Native Ad Loaded."));
  const auto paid = Events("Firebase", "AdPaid");
  ASSERT_EQ(AdEvents("AdPaid", "NativeAds"), 1);
  // The last AdPaid event is taken as the one of the native view. Its parameters are compared by
  // position, so their order is part of what is checked.
  const Json p = paid.back()["params"];
  EXPECT_EQ(p[0], Json::parse(R"(["Placeholder","string","Menu"])"));
  EXPECT_EQ(p[1], Json::parse(R"(["SubPlaceholder","string","UI"])"));
}

TEST_F(Formats, AUsedAdmobAdFailsItsSecondShow) {
  Begin();
  auto& ad = inter().AdmobInterestitialAd;
  ASSERT_TRUE(ad && ad->CanShowAd());
  std::vector<std::string> failures;
  // This copy keeps the ad object in use here even if the manager puts a new ad in its member,
  // which the reference above would follow.
  auto held = ad;
  // The assignment replaces whatever failure handler was set before, so the failure is recorded
  // here instead.
  held->OnAdFullScreenContentFailed = {
      [&](platform::admob::AdError e) { failures.push_back(e.Message); }};
  held->Show();
  // The ad counts as used as soon as Show is called, before any frame runs.
  EXPECT_FALSE(held->CanShowAd());
  held->Show();
  RunFor(0.1);
  // One message from two shows: the first raised no failure and the second raised exactly this
  // one.
  EXPECT_EQ(failures, std::vector<std::string>{"The ad has already been used."});
}

}  // namespace
}  // namespace sdktest
