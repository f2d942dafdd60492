// The ad facade's gates and the user-visible fallbacks around ads, on a launch whose splash has
// ended (the default world), with stand-in format managers where a gate needs one.
#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "platform/android/android_stand_in.h"
#include "platform/world/connectivity_stand_in.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/kavaro/ad_managers.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
using sdk::Kavaro;

// Format managers that record what the facade asks and answer as told.
class FakeBanners : public engine::Component, public sdk::BannerManager {
 public:
  // Counts simple banners only; the other calls are accepted and ignored.
  int banners = 0;
  void ShowBanner(int, int, bool, bool) override { ++banners; }
  void showBigBanner(int) override {}
  void hideBanner() override {}
  void hideBigBanner() override {}
};

// The same answer serves for showing and for readiness, and it starts as true, so a false from the
// facade comes from one of its own gates. The callback is never run.
class FakeInterstitials : public engine::Component, public sdk::InterstitialManager {
 public:
  int shows = 0;
  bool answer = true;
  bool ShowInterestitial(std::function<void()>) override {
    ++shows;
    return answer;
  }
  bool isInterestitialReadyToShow(sdk::Placeholders, bool) override { return answer; }
  void loadInterestitials() override {}
};

// Starts out as a manager without an ad, which leads the facade to its fallback messages. Neither
// callback is run.
class FakeRewarded : public engine::Component, public sdk::RewardedManager {
 public:
  int shows = 0;
  bool answer = false;
  bool showRewardedVideoAds(std::function<void()>, std::function<void()>) override {
    ++shows;
    return answer;
  }
  bool isRewardedVideoAdAvailable(sdk::Placeholders, bool) override { return answer; }
  void loadRewardedVideoAds() override {}
};

// Nothing is launched in SetUp. Each test starts the app itself, through Begin or Launch, because
// the world script has to be chosen before the launch.
class Facade : public SdkLaunch {
 protected:
  // A launch past its splash, with the fake managers registered.
  void Begin(const std::string& world = "{}") {
    // The fakes are registered after the 12 s run, so their counts start at zero and hold only
    // what the test asks for, not what the launch did.
    Launch(world);
    RunUntil(12.0);
    engine::Engine::Scope s(engine());
    engine::GameObject& o = engine().CreateObject("FakeManagers");
    inter_ = &o.AddComponent<FakeInterstitials>();
    rewarded_ = &o.AddComponent<FakeRewarded>();
    sdk::AdManagers& m = sdk::AdManagers::Current();
    m.interstitials = inter_;
    m.rewarded = rewarded_;
  }
  // Lets a test go offline after a launch that was online.
  void SetOnline(bool on) {
    engine::Engine::Scope s(engine());
    platform::Services::Of(engine()).Get<platform::ConnectivityStandIn>().Force(engine(), on);
  }
  void SetNoInternetCheck(bool on) {
    engine::Engine::Scope s(engine());
    kavaro().setEnableNoInternetCheck(on);
  }
  std::vector<std::string> Toasts() {
    engine::Engine::Scope s(engine());
    return platform::Services::Of(engine()).Get<platform::AndroidStandIn>().toasts();
  }
  // Reads the clock that lastAdShownTime is compared with, so a test can move the last ad into the
  // past by subtracting seconds.
  double Now() {
    engine::Engine::Scope s(engine());
    return kavaro().UtcNowSeconds();
  }

  FakeInterstitials* inter_ = nullptr;  // not owning: the scene object owns them
  FakeRewarded* rewarded_ = nullptr;
};

// The internet gate returns before the manager is asked and before the placement is stored, so
// both are still untouched at the end.
TEST_F(Facade, InterstitialOfflineWithTheCheckOnOpensTheDialogAndSlowsTheGame) {
  Begin();
  SetOnline(false);
  SetNoInternetCheck(true);
  engine::Engine::Scope s(engine());
  EXPECT_FALSE(kavaro().ShowInterestitial(Kavaro::Placeholders::LevelComplete, "Next", nullptr));
  // Asked twice on purpose: the log line is written both times, the analytics event only once.
  EXPECT_FALSE(kavaro().ShowInterestitial(Kavaro::Placeholders::LevelComplete, "Next", nullptr));
  EXPECT_EQ(inter_->shows, 0);
  EXPECT_EQ(Count("Kavaro: No Internet to Show Inter Ads"), 2);
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.1f);
  EXPECT_TRUE(kavaro().NoInternetDialog->activeSelf());
  EXPECT_EQ(Events("Firebase", "NoInternetConnection").size(), 1u) << "once per process";
  EXPECT_EQ(kavaro().Placeholder_Inter, Kavaro::Placeholders::Default)
      << "the placement is recorded only past the internet gate";
}

// The same offline request as above with the check off. It now reaches the manager, the manager's
// answer is returned, the placement is stored and the game speed stays at 1.
TEST_F(Facade, InterstitialOfflineWithTheCheckOffGoesOnToTheManager) {
  Begin();
  SetOnline(false);
  SetNoInternetCheck(false);
  engine::Engine::Scope s(engine());
  EXPECT_TRUE(kavaro().ShowInterestitial(Kavaro::Placeholders::LevelComplete, "Next", nullptr));
  EXPECT_EQ(inter_->shows, 1);
  EXPECT_EQ(kavaro().Placeholder_Inter, Kavaro::Placeholders::LevelComplete);
  EXPECT_EQ(kavaro().Inter_subPlaceholder, "Next");
  EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
}

// The three settings are put in place together: the quality adjuster on, the quality poor and the
// low-memory switch on. The fake would have answered true, so the false and the zero count show
// that the request stopped before it.
TEST_F(Facade, InterstitialOnAPoorDeviceStopsSilently) {
  Begin();
  engine::Engine::Scope s(engine());
  sdk::ServiceSettings& q = sdk::ServiceSettings::Current();
  q.EnableQualityAdjuster = true;
  q.CurrentQuality = sdk::ServiceSettings::kPoor;
  sdk::FirebaseManager::Instance().DisableSDKOnLowMemory = true;
  EXPECT_FALSE(kavaro().ShowInterestitial(Kavaro::Placeholders::Default, "x", nullptr));
  EXPECT_EQ(inter_->shows, 0);
}

// At exactly 30.0 s the ad is still refused; at 30.1 s it is allowed. The first check needs a
// clock that stands still between the two statements, and no frame is run there.
TEST_F(Facade, InterstitialSpacingNeedsStrictlyMoreThanTheInterval) {
  Begin();
  engine::Engine::Scope s(engine());
  kavaro().adTimerInter = 30;
  kavaro().lastAdShownTime = Now() - 30.0;
  EXPECT_FALSE(kavaro().canShowInterBecauseOfTimeCheck());
  kavaro().lastAdShownTime = Now() - 30.1;
  EXPECT_TRUE(kavaro().canShowInterBecauseOfTimeCheck());
}

// The two messages differ only in the capitals of "Internet Connection", which tells the paths
// apart. The first comes after the manager had no ad to give; the second comes from the gate,
// before the manager is asked.
TEST_F(Facade, RewardedVideoToastsDependOnTheNoInternetCheck) {
  Begin();
  SetOnline(false);
  {
    SetNoInternetCheck(false);
    engine::Engine::Scope s(engine());
    kavaro().showRewardedVideoAds(Kavaro::Placeholders::Default, "Default", nullptr, nullptr);
  }
  // The scope is closed and 0.1 s of frames are run, so that work the request leaves for later
  // frames is done before the counts are read.
  RunUntil(engine().time().unscaledTime + 0.1);
  EXPECT_EQ(rewarded_->shows, 1) << "the request reaches the manager, which has no ad";
  {
    SetNoInternetCheck(true);
    engine::Engine::Scope s(engine());
    kavaro().showRewardedVideoAds(Kavaro::Placeholders::Default, "Default", nullptr, nullptr);
  }
  RunUntil(engine().time().unscaledTime + 0.1);
  // Still 1 from the first request: with the check on, the second one never got to the manager.
  EXPECT_EQ(rewarded_->shows, 1);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{
                          "Rewarded Videos are Not Available. Check your internet connection.",
                          "Rewarded Videos are Not Available. Check your Internet Connection."}));
}

TEST_F(Facade, RewardedVideoWithoutAManagerIsLogged) {
  Begin();
  engine::Engine::Scope s(engine());
  // Begin filled this slot, so it has to be emptied again to reach the branch without a manager.
  sdk::AdManagers::Current().rewarded = {};
  kavaro().showRewardedVideoAds(Kavaro::Placeholders::Revive, "Revive", nullptr, nullptr);
  EXPECT_TRUE(Has("Kavaro: RV MANAGER IS NULL."));
  // The placement is stored even though no manager took the request, unlike an interstitial
  // stopped at the internet gate.
  EXPECT_EQ(kavaro().Placeholder_RV, Kavaro::Placeholders::Revive);
}

// The first release at t0 would end the pause at t0 + 15. The second at t0 + 10 starts the 15 s
// again, so the pause ends at t0 + 25.
TEST_F(Facade, SecondReleaseRestartsTheFifteenSecondPauseWindow) {
  Begin();
  const double t0 = engine().time().unscaledTime;
  {
    engine::Engine::Scope s(engine());
    kavaro().pauseOpenAdsTemporarily();
    kavaro().enableOpenAdsWhichWereTemporarilyPaused();
  }
  RunUntil(t0 + 10.0);
  {
    engine::Engine::Scope s(engine());
    EXPECT_TRUE(kavaro().isOpenAdsPaused());
    kavaro().enableOpenAdsWhichWereTemporarilyPaused();
  }
  RunUntil(t0 + 24.9);
  EXPECT_TRUE(kavaro().isOpenAdsPaused()) << "25 s in all, not 15";
  RunUntil(t0 + 25.1);
  EXPECT_FALSE(kavaro().isOpenAdsPaused());
  // One line in all: the first countdown was replaced and did not finish on its own.
  EXPECT_EQ(Count("Kavaro: Temporary OpenAds Paused Disabled"), 1);
}

// Three stages share one counter: a repeating break, a stop and a single break. The second t0 is
// taken anew because the last stage starts later.
TEST_F(Facade, AdBreakRepeatsUntilStoppedOrRunsOnce) {
  Begin();
  int calls = 0;
  double t0 = engine().time().unscaledTime;
  {
    engine::Engine::Scope s(engine());
    // Refused while ad breaks are disabled. Had this callback been kept beside the second one, the
    // count below would be 4 instead of 2.
    kavaro().setAdBreakCallBack([&] { ++calls; }, false);
    EXPECT_TRUE(Has("Kavaro: AdBreak is Disabled..Make sure it is enabled."));
    kavaro().EnableAdBreak = true;
    kavaro().AdBreakTimer = 2;
    kavaro().setAdBreakCallBack([&] { ++calls; }, false);
  }
  RunUntil(t0 + 4.1);
  // With a 2 s timer the break comes at about 2 s and 4 s.
  EXPECT_EQ(calls, 2);
  {
    engine::Engine::Scope s(engine());
    kavaro().stopAdBreakLogic();
  }
  RunUntil(t0 + 8.1);
  // Without the stop, two more breaks would have come by now, at about 6 s and 8 s.
  EXPECT_EQ(calls, 2);
  t0 = engine().time().unscaledTime;
  {
    engine::Engine::Scope s(engine());
    kavaro().setAdBreakCallBack([&] { ++calls; }, true);
  }
  RunUntil(t0 + 6.1);
  // More than 6 s is time for three breaks, but only one is added.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(Has("Kavaro: AdBreak Set to Run Only Once."));
}

// The first three fields are the input. The flag is what both the return value and reviewRequested
// must be, and the text is the log line that names the reason.
struct RateUsCase {
  bool reviewEnabled;
  int reviewed;
  int level;
  bool shown;
  const char* line;
};

class RateUs : public Facade, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(RateUs, HandOff) {
  const RateUsCase& c = GetParam();
  Begin();
  engine::Engine::Scope s(engine());
  sdk::ServiceSettings::Current().EnableInAppReview = c.reviewEnabled;
  kavaro().setUserReviewValue(c.reviewed);
  // The dialog is tied to this one level: a request for 3 matches, a request for 4 does not.
  kavaro().UserReviewLevelNo = 3;
  EXPECT_EQ(kavaro().ShowRateUsDialog(c.level), c.shown);
  EXPECT_TRUE(Has(c.line)) << c.line;
  EXPECT_EQ(kavaro().reviewRequested, c.shown) << "the store's review flow opens directly";
}

// Each refused row breaks a single condition: the system is off, the user has already reviewed, or
// the level is wrong. The third row meets them all. The last line ends with the level asked for
// and the level needed, 4/3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RateUs,
    ::testing::Values(
        RateUsCase{false, 0, 3, false, "Kavaro: Review System is Disabled."},
        RateUsCase{true, 1, 3, false, "Kavaro: Cannot Show Review, Already done by User."},
        RateUsCase{true, 0, 3, true, "Kavaro: Level Matched.Trying to Show Rating Dialog"},
        RateUsCase{true, 0, 4, false,
                   "Kavaro: Level Not Matched.Rating Dialog will not be shown.4/3"}));

// Leaves and returns twice, 29 s and then 31 s after the last ad. The first return must be refused
// and the second must show an ad, which is why each log line is expected once.
TEST_F(Facade, ResumeShowsAnAppOpenAdOnlyMoreThanThirtySecondsAfterTheLastAd) {
  Json config = ShippedAdsConfig();
  // The launch here is session 1, so resume ads have to be allowed from session 1 for the time
  // limit to be what decides.
  config["OpenAds"]["OpenAd"]["ResumeOpenAdSessionNumber"] = 1;
  Begin(WorldWith(Json::object(), config.dump()));
  for (double since : {29.0, 31.0}) {
    {
      engine::Engine::Scope s(engine());
      kavaro().lastAdShownTime = Now() - since;
      // Clears the pause in each round, so that it cannot be the reason for a refusal.
      kavaro().pauseOpenAds = false;
    }
    // Losing and regaining focus each get a frame of their own, so the app goes through both
    // changes.
    engine().SetFocus(false);
    engine().RunFrame();
    engine().SetFocus(true);
    engine().RunFrame();
  }
  EXPECT_EQ(Count("Kavaro: OpenAdsManager: Cannot Show Open Ads on State Changed.True : False : "
                  "True"),
            1);
  EXPECT_EQ(Count("Kavaro: OpenAdsManager: Showing OpenAd on State Changed with Preload Value "
                  "False"),
            1);
  // An ad shown on resume is recorded under the Revive placement, with no caller choosing it.
  EXPECT_EQ(kavaro().Placeholder_OpenAd, Kavaro::Placeholders::Revive);
}

// Three returns, three outcomes: the first is stopped by the pause, the second uses up the click
// mark and shows nothing, the third may show an ad.
TEST_F(Facade, ReturningAfterABannerClickShowsNoAppOpenAd) {
  Json config = ShippedAdsConfig();
  config["OpenAds"]["OpenAd"]["ResumeOpenAdSessionNumber"] = 1;
  Begin(WorldWith(Json::object(), config.dump()));
  auto leaveAndReturn = [&] {
    engine().SetFocus(false);
    engine().RunFrame();
    engine().SetFocus(true);
    engine().RunFrame();
  };
  {
    engine::Engine::Scope s(engine());
    // Far beyond the 30 s limit, so the time since the last ad does not hold back any of the
    // returns.
    kavaro().lastAdShownTime = Now() - 100.0;
    // A banner click opens the pause window and marks the click.
    kavaro().isBannerClicked = true;
    kavaro().pauseOpenAdsTemporarily();
  }
  // The test does not release the pause itself. The window closes 15 s after this return, so the
  // return is what starts the countdown.
  leaveAndReturn();
  EXPECT_EQ(Count("Kavaro: Cannot Show Open Ads because they are Temporarily Disabled."), 1);
  const double released = engine().time().unscaledTime;
  RunUntil(released + 15.1);
  EXPECT_FALSE(kavaro().isOpenAdsPaused()) << "the window closes 15 s later";
  leaveAndReturn();
  EXPECT_FALSE(kavaro().isBannerClicked) << "the next return consumes the click mark";
  EXPECT_FALSE(
      Has("Kavaro: OpenAdsManager: Showing OpenAd on State Changed with Preload Value "
          "False"));
  leaveAndReturn();
  EXPECT_EQ(Count("Kavaro: OpenAdsManager: Showing OpenAd on State Changed with Preload Value "
                  "False"),
            1)
      << "the return after that may show one";
}

// The shipped configuration starts banners at session 2 and this launch is session 1, hence 2/1 in
// the line. The placement is stored before the gate refuses.
TEST_F(Facade, BannerBelowItsStartingSessionNamesBothSessions) {
  Begin();
  engine::Engine::Scope s(engine());
  kavaro().ShowBanner(Kavaro::Placeholders::Menu, "Top", 0, 0, 1, false);
  EXPECT_TRUE(Has("Kavaro: Banners Cannot be Shown Due to Session Number.2/1"));
  EXPECT_EQ(kavaro().Placeholder_Banner, Kavaro::Placeholders::Menu);
}

TEST_F(Facade, RewardedInterstitialOnMaxShowsARewardedVideoUnderItsSubPlacement) {
  Json config = ShippedAdsConfig();
  // Selects MAX for this format, where the facade hands the request to the rewarded video manager.
  config["RVInters"]["RVInter"]["Network"] = 1;
  Begin(WorldWith(Json::object(), config.dump()));
  engine::Engine::Scope s(engine());
  kavaro().showRVInter(Kavaro::Placeholders::Reward, "DoubleCoins", nullptr, nullptr);
  EXPECT_EQ(rewarded_->shows, 1);
  // The placement goes into the rewarded video's own fields, so what is recorded there names the
  // caller's placement and not a default.
  EXPECT_EQ(kavaro().Placeholder_RV, Kavaro::Placeholders::Reward);
  EXPECT_EQ(kavaro().RV_subPlaceholder, "DoubleCoins");
}

// Built on SdkLaunch because Begin would run past the splash, and the request has to arrive while
// it is still up.
TEST_F(SdkLaunch, BannerRequestedDuringTheSplashIsReplayedWithItsPlacement) {
  Json config = ShippedAdsConfig();
  // Opens banners to the first session; otherwise the session gate would refuse the request.
  config["BannerAds"]["SimpleBanner"]["StartFromSession"] = 1;
  Launch(WorldWith(Json::object(), config.dump()));
  RunUntil(6.0);  // remote configuration applied, splash still up
  {
    engine::Engine::Scope s(engine());
    engine::GameObject& o = engine().CreateObject("FakeBanners");
    sdk::AdManagers::Current().admobBanners = &o.AddComponent<FakeBanners>();
    kavaro().ShowBanner(Kavaro::Placeholders::Selection, "Bottom", 0, 0, 1, false);
  }
  // While the splash is up the request is only stored: the buffer line is there and no request
  // event has been sent.
  EXPECT_TRUE(Has("Kavaro: Object Added to Buffer"));
  EXPECT_TRUE(Events("Firebase", "ShowAdRequested").empty());
  RunUntil(25.0);
  std::vector<Json> banners;
  for (const auto& e : Events("Firebase", "ShowAdRequested")) {
    // The fifth parameter is the ad format. Filtering by it keeps requests for other formats out
    // of the count.
    if (e["params"][4][2] == "Banner") banners.push_back(e["params"]);
  }
  // The stored request must be replayed exactly once, with the placement, sub-placement and
  // platform it was made with.
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0][0], Json::parse(R"(["Placeholder","string","Selection"])"));
  EXPECT_EQ(banners[0][1], Json::parse(R"(["SubPlaceholder","string","Bottom"])"));
  EXPECT_EQ(banners[0][6], Json::parse(R"(["AdPlatform","string","Admob"])"));
}

// At most 12 s have passed since the launch and the interval is 25 s. If closing the launch ad had
// set the time of the last ad, the spacing check would refuse here.
TEST_F(Facade, ALaunchAdClosedOnTheSplashDoesNotDelayTheFirstInterstitial) {
  Begin();
  engine::Engine::Scope s(engine());
  EXPECT_EQ(kavaro().adTimerInter, 25);
  EXPECT_TRUE(kavaro().canShowInterBecauseOfTimeCheck());
}

// Launches without Begin because the steps fall inside the first seconds: the splash ends offline
// by 3 s, the connection returns at 4 s and the retry comes at 5 s.
TEST_F(Facade, RetryFromTheNoInternetDialogRestartsTheNetworks) {
  Launch(
      R"({"connectivity": [{"at": 0, "reachability": "none"}, {"at": 4, "reachability": "wifi"}]})");
  RunUntil(3.0);
  EXPECT_EQ(kavaro().splashEndReason, "FailSafeOpenAds");
  RunUntil(5.0);
  {
    engine::Engine::Scope s(engine());
    // Calls the facade's method directly instead of clicking Retry.
    kavaro().disableNoInternetDialog();
  }
  // Leaves 7 s for the services to start again and for the app-open ad to load.
  RunUntil(12.0);
  EXPECT_TRUE(Has("Kavaro: Firebase is ready"));
  EXPECT_TRUE(Has("Kavaro: Cannot Call StartOpenAdLogic because of the check.: Call from Default"));
  EXPECT_TRUE(openAds().AdmobSDKInitted) << "AdMob started again once analytics was back";
  EXPECT_TRUE(Has("Kavaro: OpenAdsManager: Timer Over For OpenAd To Show"))
      << "the app-open ad this loads is not shown";
  // Starting the networks late must not put an app-open ad over a game that is already past its
  // splash.
  EXPECT_EQ(openAds().appOpenAdsShown, 0);
}

}  // namespace
}  // namespace sdktest
