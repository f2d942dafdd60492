// A launch's SDK story from the splash to the revealed main menu, on the default world and on
// worlds that break one step of it.
#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/prefs/preferences_store.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;

// The position of each text in the log, in order; fails when one is missing or out of order.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
  // The search resumes one past each match, so other lines may lie between the texts and a text
  // named twice needs two lines. With the log A, B, C the texts A, C pass, while C, A fail at A,
  // because only what follows C is still searched.
  auto at = lines.begin();
  for (const std::string& t : texts) {
    auto found = std::find(at, lines.end(), t);
    // A failed ASSERT returns from this helper, which keeps the next step from moving past end().
    // It leaves only the helper, so the calling test goes on with its remaining checks.
    ASSERT_NE(found, lines.end()) << "missing or out of order: " << t;
    at = found + 1;
  }
}

TEST_F(SdkLaunch, ColdLaunchOnTheDefaultWorld) {
  Launch();
  RunUntil(25.0);
  ExpectInOrder(Lines(), {"Kavaro: Call sent to Load Main Menu Scene.",
                          "Kavaro: Start Method Called.",
                          "SDK VERSION: Kavaro_5.2.6",
                          "Kavaro: User Session No is 1",
                          "Kavaro: User Play Day is 0",
                          "Kavaro: Consent Started.",
                          "Kavaro: OnConsentInfoUpdated",
                          "Kavaro: LoadAndShowConsentFormIfRequired",
                          "Kavaro: Custom Default Values Set.",
                          "Kavaro: Firebase is ready",
                          "Kavaro: Placeholder Json Read from Remote Successfully",
                          "Kavaro: CanCallStartupScene from Call from Default",
                          "Kavaro: Session Check Matched for OpenAds. Should Show OpenAds.",
                          "Kavaro: OpenAdsManager: StartOpenAdLogic Started.",
                          "Kavaro: OpenAdsManager: Loading Admob OpenAds!",
                          "Kavaro: OpenAdsManager: Displayed app open ad with Network AB",
                          "Kavaro: OpenAdsManager: Closed app open ad",
                          "Kavaro: Call sent to Show MainMenu from OnAdFullScreenContentClosed",
                          "Kavaro: ByteBrew Enabled",
                          "Kavaro: AppsFlyer Enabled",
                          "Kavaro: Buffer Data List Size is 2",
                          "Kavaro: Pushing Buffer Data for AdStatus ShowAdRequested",
                          "Kavaro: Pushing Buffer Data for AdStatus AdPaid"});
  {
    // Entered by hand because engine() opens no scope. The braces end it before the later checks,
    // where kavaro() and openAds() open their own.
    engine::Engine::Scope s(engine());
    EXPECT_EQ(engine().prefs().GetInt("SDKsessionNumber"), 1);
    EXPECT_EQ(engine().prefs().GetString("FirstSessionDate"), "2027-01-15 10:30:00");
    EXPECT_EQ(engine().scenes().GetActiveScene().name(), "MainMenu");
  }
  // The hand-over happens once; the buffered events go out 10 s after the reveal.
  EXPECT_EQ(Count("Kavaro: CanCallStartupScene from Call from Default"), 1);
  // TimeOf gives -1 for a missing line. The order check above doesn't stop this test, but a lost
  // reveal or a lost buffer line still can't produce the 10 s difference expected below.
  const double revealed =
      TimeOf("Kavaro: Call sent to Show MainMenu from OnAdFullScreenContentClosed");
  // Engine time moves in whole frames, so the delay is compared with a small tolerance instead of
  // exactly.
  EXPECT_NEAR(TimeOf("Kavaro: Buffer Data List Size is 2") - revealed, 10.0, 0.02);
  EXPECT_TRUE(kavaro().remoteConfigTaken);
  // The value tells which configuration was applied: 25 for the default world's remote copy, 30
  // for the shipped one and 0 while neither has been applied. The tests below rely on the same
  // three numbers.
  EXPECT_EQ(kavaro().adTimerInter, 25) << "the remote copy's settings apply";
  EXPECT_EQ(openAds().appOpenAdsShown, 1);
  // Every call the SDK makes on a stand-in is in the trace, by kind.
  EXPECT_TRUE(HasRecord("consent", "call", "Update"));
  // One matching record is enough. The records differ in their fields, and reading an absent key
  // of a const JSON object is not allowed, so contains() has to come before the lookup.
  bool offMainThread = false;
  for (const auto& r : Records("analytics")) {
    offMainThread = offMainThread || (r.contains("answer") && r["answer"] == "dependencies" &&
                                      r["mainThread"] == false);
  }
  EXPECT_TRUE(offMainThread) << "the dependency check answers off the main thread";
  EXPECT_TRUE(HasRecord("remote_config", "call", "Fetch"));
  EXPECT_TRUE(HasRecord("attribution", "answer", "onConversionDataSuccess"));
  EXPECT_TRUE(HasRecord("ad", "answer", "paid"));
  // Exactly one event is asked for, so an event sent twice fails just as a lost one does.
  ASSERT_EQ(Events("Firebase", "AdPaid").size(), 1u) << "the buffered paid event was replayed";
  // The AppsFlyer developer key is a setting and never shows in full.
  for (const auto& r : records_) {
    // The whole record is searched as JSON text, so the key would be found in whatever field or
    // nested value it appeared, not just in log lines.
    EXPECT_EQ(r.dump().find(kavaro().AppsFlyerID), std::string::npos) << r.dump();
  }
}

// A threshold of -1 is below the allowed 0. The refusal is logged once, the value held before
// stays, and the hand-over to the start-up scene still happens.
TEST_F(SdkLaunch, UnusableRemoteThresholdsKeepTheOnesHeld) {
  Json extra;
  // Written straight into the world because WorldWith, when given an AdsConfig, replaces this key
  // with an empty set of thresholds.
  extra["remoteConfig"]["values"]["LTVjson_Android"] =
      R"({"ltvjson":{"AdLTV_OneDay_Top10Percent":-1}})";
  Launch(extra.dump());
  RunUntil(12.0);
  EXPECT_EQ(Count("Kavaro: LTVjson_Android is not usable, keeping the thresholds: "
                  "AdLTV_OneDay_Top10Percent: expected a number of at least 0"),
            1);
  // Needed for the direct call to Instance() below, which goes through none of the fixture's
  // accessors.
  engine::Engine::Scope s(engine());
  EXPECT_DOUBLE_EQ(sdk::FirebaseManager::Instance().LtvDay1Top10, 0.03513199836015701);
  EXPECT_EQ(Count("Kavaro: CanCallStartupScene from Call from Default"), 1);
}

// Both launches get the same world, the default index 1 and no preferences file, so nothing passed
// in differs between them.
TEST_F(SdkLaunch, SameWorldGivesTheSameTrace) {
  const std::string world = R"({"max": {"formats": {"appOpen": {"fill": 0.5}}}})";
  Launch(world);
  RunUntil(25.0);
  // This has to be a copy, since the second Launch clears records_ and fills it again.
  const auto first = records_;
  Launch(world);
  RunUntil(25.0);
  // Equal sizes are required first, or the loop below could index past the end of the second
  // trace. The loop then stops at the first record that differs and prints its index.
  ASSERT_EQ(records_.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(records_[i], first[i]) << i;
}

// The connection is gone from time 0. No fetch or consent answer is waited for, so 3 s of engine
// time are enough to see the hand-over and the end of the splash.
TEST_F(SdkLaunch, OfflineAtLaunchSkipsConsentAndHandsOverAtOnce) {
  Launch(R"({"connectivity": [{"at": 0, "reachability": "none"}]})");
  RunUntil(3.0);
  EXPECT_FALSE(Has("Kavaro: Consent Started."));
  // Counting instead of using Has() makes a repeated hand-over fail as well as a missing one.
  EXPECT_EQ(Count("Kavaro: CanCallStartupScene from Call from Default"), 1);
  EXPECT_TRUE(Has("Kavaro: OpenAdsManager: Fail Safe for OpenAds No Internet."));
  EXPECT_EQ(kavaro().splashEndReason, "FailSafeOpenAds");
  // This is stricter than a failed fetch, which leaves a record with the status Failure. Offline
  // there must be no remote configuration record at all.
  EXPECT_EQ(Records("remote_config").size(), 0u) << "nothing of Firebase starts offline";
  EXPECT_EQ(kavaro().consentOutcome, "skipped: offline");
  // Without the remote apply the start-up values stay in force.
  EXPECT_EQ(kavaro().adTimerInter, 0);
  EXPECT_FLOAT_EQ(kavaro().maxWaitToShowOpenAd, 10.0f);
}

TEST_F(SdkLaunch, ConsentThatNeverAnswersIsEndedByTheFailSafe) {
  Launch(R"({"consent": {"update": "never"}})");
  RunUntil(12.0);
  // If the line were missing TimeOf would give -1, so this one check covers both that the
  // fail-safe ran and that it ran at 5 s.
  EXPECT_NEAR(TimeOf("Kavaro: Consent Fail Safe Applied."), 5.0, 0.02);
  EXPECT_TRUE(Has("Kavaro: Firebase is ready"));
  EXPECT_EQ(kavaro().consentOutcome, "fail-safe");
}

TEST_F(SdkLaunch, ConsentAfterTheFailSafeStartsNothingASecondTime) {
  // The answer arrives at 6 s, one second after the fail-safe has already moved start-up on. It is
  // still logged, but it must neither load the form nor start analytics again.
  Launch(R"({"consent": {"updateDelay": 6.0}})");
  RunUntil(15.0);
  EXPECT_NEAR(TimeOf("Kavaro: Consent Fail Safe Applied."), 5.0, 0.02);
  EXPECT_NEAR(TimeOf("Kavaro: OnConsentInfoUpdated"), 6.0, 0.02);
  EXPECT_FALSE(Has("Kavaro: LoadAndShowConsentFormIfRequired"));
  // Calls are counted, not answers: a second start of analytics would leave a second
  // CheckAndFixDependencies call in the trace.
  int checks = 0;
  for (const auto& r : Records("analytics")) {
    checks += r.contains("call") && r["call"] == "CheckAndFixDependencies" ? 1 : 0;
  }
  EXPECT_EQ(checks, 1) << "analytics started once";
}

TEST_F(SdkLaunch, ConsentRefusingAdsStillLetsStartUpGoOn) {
  Launch(R"({"consent": {"canRequestAds": false}})");
  RunUntil(15.0);
  EXPECT_EQ(kavaro().consentOutcome, "answered: ads may not be requested; no ads requested");
  EXPECT_TRUE(Has("Kavaro: Firebase is ready"));
  EXPECT_EQ(Count("Kavaro: CanCallStartupScene from Call from Default"), 1);
  // Only the end of the splash matters here, so the test accepts whatever reason was recorded.
  EXPECT_FALSE(kavaro().splashEndReason.empty());
}

TEST_F(SdkLaunch, FirebaseUnavailableHandsOverAndDropsEvents) {
  Launch(R"({"firebase": {"dependencyStatus": "UnavailableOther"}})");
  RunUntil(12.0);
  EXPECT_TRUE(Has("Kavaro: Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_EQ(Count("Kavaro: CanCallStartupScene from Call from Default"), 1);
  for (const auto& r : Records("analytics")) {
    // Records with params are taken as events. The dependency check also writes analytics records,
    // and those may remain, so the test can't simply ask for an empty list.
    EXPECT_FALSE(r["service"] == "Firebase" && r.contains("params")) << r.dump();
  }
  EXPECT_FALSE(kavaro().splashEndReason.empty());
}

TEST_F(SdkLaunch, FailingFetchAppliesTheDefaultsAndHandsOver) {
  Launch(R"({"remoteConfig": {"fetch": "failure"}})");
  RunUntil(12.0);
  EXPECT_TRUE(HasRecord("remote_config", "status", "Failure"));
  EXPECT_EQ(Count("Kavaro: CanCallStartupScene from Call from Default"), 1);
  // The flag says that a remote copy was taken, not that settings were applied. Here it stays
  // false although the next check finds the shipped settings in force.
  EXPECT_FALSE(kavaro().remoteConfigTaken) << "the registered default is the shipped copy";
  EXPECT_EQ(kavaro().adTimerInter, 30) << "the shipped settings apply";
}

// Remote "AdsConfig" texts around the 50-character limit and one that does not parse: the
// shipped configuration stays, with a line saying why.
struct RemoteCase {
  // Printed with each failed check, because the suite below has no name generator and its cases
  // are known to the test runner only by number.
  const char* label;
  std::string text;
  bool handedOver;  // reached the placement reader
};

// Too short to be handed over: only the log line says why the shipped copy stays.
constexpr const char* kTooShort = "Kavaro: Failed to Read Placeholder Json from Remote";

// SdkLaunch already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RemoteAdsConfig : public SdkLaunch, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteAdsConfig, KeepsTheShippedConfiguration) {
  const RemoteCase& c = GetParam();
  // WorldWith sends an empty set of thresholds along with the text, so the cases vary AdsConfig
  // alone.
  Launch(WorldWith(Json::object(), c.text));
  RunUntil(12.0);
  bool unable = false;
  for (const std::string& l : Lines()) {
    // Matched by its beginning, so anything the line adds after this sentence doesn't affect the
    // case.
    unable =
        unable ||
        l.starts_with("Kavaro: Unable to Read Remote Json for Placeholders. Trying Local Now.");
  }
  // The two log lines exclude each other: a text that is too short gives only kTooShort, and one
  // that reached the reader gives only the line about trying the local copy.
  EXPECT_EQ(unable, c.handedOver) << c.label;
  EXPECT_EQ(Count(kTooShort), c.handedOver ? 0 : 1) << c.label;
  EXPECT_FALSE(kavaro().remoteConfigTaken) << c.label;
  EXPECT_EQ(kavaro().adTimerInter, 30) << c.label;
  EXPECT_EQ(Count("Kavaro: CanCallStartupScene from Call from Default"), 1) << c.label;
}

// The opening text has 17 characters and the closing brace is one more, so 32 spaces make 50 and
// 33 make 51; only the longer one is handed over. Its trailing comma then makes it invalid JSON.
// The last case parses, but is refused for its network number 7.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteAdsConfig,
    ::testing::Values(
        RemoteCase{"an empty object", "{}", false},
        RemoteCase{"50 characters",
                   std::string(R"({"Default": null,)") + std::string(32, ' ') + "}", false},
        RemoteCase{"51 characters",
                   std::string(R"({"Default": null,)") + std::string(33, ' ') + "}", true},
        RemoteCase{"does not parse", "{this is not JSON at all, though it is long enough to pass}",
                   true},
        RemoteCase{"unknown network", WithEveryNetwork(ShippedAdsConfig(), 7).dump(), true}));

TEST_F(SdkLaunch, LaunchAdLoadingAfterTheMaximumWaitIsNotShown) {
  // The ad needs 9 s to load while the log line below gives the wait as 6, so the splash ends
  // first. Running to 20 s leaves time for the late ad to arrive and be turned away.
  Launch(R"({"admob": {"formats": {"appOpen": {"loadDelay": 9.0}}}})");
  RunUntil(20.0);
  EXPECT_EQ(kavaro().splashEndReason, "MaxWaitToSwitchScenes");
  EXPECT_TRUE(Has("Kavaro: OpenAdsManager: Scene Switched after Waiting for Ad. 6S"));
  EXPECT_TRUE(Has("Kavaro: OpenAdsManager: Timer Over For OpenAd To Show"));
  EXPECT_EQ(openAds().appOpenAdsShown, 0);
}

TEST_F(SdkLaunch, SessionBelowTheLaunchSessionEndsTheSplashInTheHandOverFrame) {
  Json config = ShippedAdsConfig();
  // The launch has no preferences file and so is session 1, one short of the 2 required here.
  config["OpenAds"]["OpenAd"]["LaunchOpenAdSessionNumber"] = 2;
  Launch(WorldWith(Json::object(), config.dump()));
  RunUntil(12.0);
  EXPECT_TRUE(Has("Kavaro: OpenAds are Disabled because of Session Numbers."));
  EXPECT_EQ(kavaro().splashEndReason, "Default");
  // Both lines must carry the same time, which means that they were written in one frame; the
  // tolerance only absorbs rounding.
  EXPECT_NEAR(TimeOf("Kavaro: Call sent to Show MainMenu from Default"),
              TimeOf("Kavaro: CanCallStartupScene from Call from Default"), 1e-9);
  EXPECT_EQ(openAds().appOpenAdsShown, 0);
}

TEST_F(SdkLaunch, ConfigurationNamingOnlyAdMobStartsOnlyAdMob) {
  Launch(WorldWith(Json::object(), WithEveryNetwork(ShippedAdsConfig(), 2).dump()));
  RunUntil(15.0);
  // InitializeSdk is the call of MAX and Initialize that of AdMob. HasRecord compares whole
  // values, so the longer name is never mistaken for the shorter.
  EXPECT_FALSE(HasRecord("ad", "call", "InitializeSdk"));
  EXPECT_TRUE(HasRecord("ad", "call", "Initialize"));
  EXPECT_EQ(openAds().appOpenAdsShown, 1);
}

TEST_F(SdkLaunch, ConfigurationNamingNeitherNetworkEndsByTheMaximumWait) {
  // With network 0 no ad is requested, so no ad callback can end the splash and the maximum wait
  // has to do it.
  Launch(WorldWith(Json::object(), WithEveryNetwork(ShippedAdsConfig(), 0).dump()));
  RunUntil(15.0);
  EXPECT_FALSE(HasRecord("ad", "call", "InitializeSdk"));
  EXPECT_FALSE(HasRecord("ad", "call", "Initialize"));
  EXPECT_EQ(kavaro().splashEndReason, "MaxWaitToSwitchScenes");
}

TEST_F(SdkLaunch, OffAndroidTheBridgeCallsFailAndStartUpGoesOn) {
  Launch(R"({"device": {"platform": "LinuxPlayer"}})");
  RunUntil(12.0);
  EXPECT_TRUE(
      Has("Kavaro: Exception while starting QualityControl: AndroidJavaClass is only "
          "supported on Android"));
  // The exception is caught and logged, and the line that reports success must then be absent.
  EXPECT_FALSE(Has("Kavaro: QC Started"));
  EXPECT_TRUE(HasRecord("android", "error", "AndroidJavaClass is only supported on Android"));
  EXPECT_FALSE(kavaro().splashEndReason.empty());
}

TEST_F(SdkLaunch, UnreadableFirstSessionDateCountsZeroDaysAndIsKept) {
  // The process id keeps test processes running at the same time from sharing the file, and the
  // removal that follows clears one left by an earlier process with the same id.
  const auto store = std::filesystem::temp_directory_path() /
                     ("sdk_first_date_" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(store);
  // The opened store is not kept in a variable, so the test itself holds none when Launch opens
  // the same file.
  engine::PreferencesStore::Open(store)->SetString("FirstSessionDate", "last Tuesday");
  Launch("{}", store);
  RunUntil(1.0);
  EXPECT_TRUE(
      Has("Kavaro: Exception in Day Calculation : String 'last Tuesday' was not "
          "recognized as a valid DateTime."));
  EXPECT_EQ(kavaro().UserDayPlayingTheGame, 0);
  {
    // The braces close this scope before app_.reset() destroys the engine it refers to.
    engine::Engine::Scope s(engine());
    EXPECT_EQ(engine().prefs().GetString("FirstSessionDate"), "last Tuesday");
  }
  // TearDown would destroy the app only after the test body, so it is done here to let go of the
  // file before it is removed.
  app_.reset();
  std::filesystem::remove(store);
}

TEST_F(SdkLaunch, TenLaunchesCountSessionsAndDaysFromTheWorldsDates) {
  const auto store = std::filesystem::temp_directory_path() /
                     ("sdk_ten_launches_" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(store);
  for (int i = 0; i < 10; ++i) {
    // One launch a day and a half apart: whole days count.
    const double start = 1800005400.0 + i * 1.5 * 86400.0;
    const engine::DateTime d = engine::DateTime::FromUnix(start, 0);
    char iso[40];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year, d.month, d.day, d.hour,
                  d.minute, d.second);
    // Each launch gets a world of its own for the date but the same preferences file, which
    // carries the session count and the first date from one launch to the next.
    Launch(Json{{"start", iso}}.dump(), store, i + 1);
    RunUntil(1.0);
    EXPECT_EQ(kavaro().SDKsessionNumber, i + 1);
    // The cast drops the half day: i = 1 gives 1.5 and so 1 day, i = 2 gives 3, and i = 9 gives
    // 13.5 and so 13.
    EXPECT_EQ(kavaro().UserDayPlayingTheGame, static_cast<int>(i * 1.5)) << "launch " << i + 1;
    // Launch builds the new app before the assignment destroys the old one. Without this reset two
    // apps would exist at once over the same file.
    app_.reset();
  }
  std::filesystem::remove(store);
}

// How the launch app-open ad's fate ends the splash, per network.
struct LaunchAdCase {
  const char* label;
  int network;         // OpenAds.OpenAd.Network
  const char* format;  // the network's appOpen behaviour in the world
  const char* reason;
  int shown;
};

class LaunchAd : public SdkLaunch, public ::testing::WithParamInterface<LaunchAdCase> {};

TEST_P(LaunchAd, EndsTheSplashWithItsReason) {
  const LaunchAdCase& c = GetParam();
  nlohmann::ordered_json config = ShippedAdsConfig();
  // Only the launch ad's slot changes network; the other slots keep what the shipped configuration
  // names.
  config["OpenAds"]["OpenAd"]["Network"] = c.network;
  nlohmann::ordered_json extra;
  // The behaviour has to go to the network that the slot names, 1 for MAX and 2 for AdMob. Under
  // the other key it would not touch the launch ad.
  extra[c.network == 1 ? "max" : "admob"]["formats"]["appOpen"] =
      nlohmann::ordered_json::parse(c.format);
  Launch(WorldWith(extra, config.dump()));
  RunUntil(15.0);
  EXPECT_EQ(kavaro().splashEndReason, c.reason) << c.label;
  EXPECT_EQ(openAds().appOpenAdsShown, c.shown) << c.label;
  {
    engine::Engine::Scope s(engine());
    EXPECT_EQ(engine().scenes().GetActiveScene().name(), "MainMenu") << c.label;
  }
}

// Each network goes through the same three fates, but the recorded reason differs because it names
// that network's own callback. An empty object leaves the world's default behaviour in place. An
// ad that loads and then fails to show is not counted as shown.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LaunchAd,
    ::testing::Values(LaunchAdCase{"AdMob closed", 2, "{}", "OnAdFullScreenContentClosed", 1},
                      LaunchAdCase{"AdMob no fill", 2, R"({"fill": 0})", "openAdLoadCallbackFailed",
                                   0},
                      LaunchAdCase{"AdMob fails to show", 2, R"({"showFails": true})",
                                   "OnAdFullScreenContentFailed", 0},
                      LaunchAdCase{"MAX closed", 1, "{}", "HandleAdDidDismissFullScreenContent", 1},
                      LaunchAdCase{"MAX no fill", 1, R"({"fill": 0})", "onOpenAdFailed", 0},
                      LaunchAdCase{"MAX fails to show", 1, R"({"showFails": true})",
                                   "HandleAdFailedToPresentFullScreenContent", 0}));

TEST_F(SdkLaunch, MaxPreloadRetriesThreeTimesInARow) {
  nlohmann::ordered_json config = ShippedAdsConfig();
  config["OpenAds"]["OpenAd"]["Network"] = 1;
  config["OpenAds"]["OpenAd"]["PreLoadOpenAd"] = true;
  nlohmann::ordered_json extra;
  // With a fill of 0 no load succeeds, and each failure comes after half a second, so the whole
  // run of retries fits well inside the 20 s.
  extra["max"]["formats"]["appOpen"] = {{"fill", 0}, {"loadDelay", 0.5}};
  Launch(WorldWith(extra, config.dump()));
  RunUntil(20.0);
  int loads = 0;
  for (const auto& r : Records("ad")) {
    loads += r["network"] == "AppLovinMAX" && r.contains("format") && r["format"] == "appOpen" &&
                     r.contains("call") && r["call"] == "load"
                 ? 1
                 : 0;
  }
  // One launch load plus three retries make 4. The preload line is logged for the retries alone,
  // hence 3, and the failure counter stops at 3. A fifth load before 20 s would fail this check.
  EXPECT_EQ(loads, 4) << "the launch ad, then retries at counter 0, 1 and 2";
  EXPECT_EQ(Count("Kavaro: OpenAdsManager: OpenAd Pre Loading is Enabled, Loading OpenAd"), 3);
  EXPECT_EQ(openAds().OpenAdFailedCounter, 3);
}

}  // namespace
}  // namespace sdktest
