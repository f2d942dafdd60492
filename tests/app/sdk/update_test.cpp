// The flexible in-app update started by the SDK's initialisation.
#include "sdk/analytics/firebase_manager.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;

class Update : public SdkLaunch {
 protected:
  bool Asked(std::string_view call) const { return HasRecord("update", "call", call); }
};

// How the store answers, and the line that ends the flow. A failure line is written only for
// a real failure, with the store's own error.
struct StoreUpdate {
  // Becomes part of the test's name through the generator at the end of the table, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  const char* world;
  const char* last;
  bool restarted;
  const char* failure;  // the store's error, if the update failed
};

class UpdateFlow : public Update, public ::testing::WithParamInterface<StoreUpdate> {};

TEST_P(UpdateFlow, EndsAsTheStoreAnswers) {
  Launch(GetParam().world);
  // Long enough for the slowest case, which spends 8 s downloading before it installs.
  RunUntil(40.0);
  EXPECT_TRUE(Has(GetParam().last)) << GetParam().last;
  // A restart shows in two places that must agree: the engine has been asked to quit, and the
  // store has answered that the update is installed.
  EXPECT_EQ(engine().quitRequested(), GetParam().restarted);
  EXPECT_EQ(HasRecord("update", "answer", "installed"), GetParam().restarted);
  // The complete list of failure lines is compared, so a second line or one with another error
  // fails too, even when the expected line is present.
  std::vector<std::string> failures;
  for (const std::string& line : Lines()) {
    if (line.starts_with("Kavaro: Update Failed with Error: ")) failures.push_back(line);
  }
  // A null pointer means that no failure is expected. It is turned into an empty text first,
  // because a std::string must not be built from null.
  const std::string failure = GetParam().failure ? GetParam().failure : "";
  EXPECT_EQ(failures, failure.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{
                                            "Kavaro: Update Failed with Error: " + failure});
}

// Having no update counts as a failure with an error of its own, while a failed check is logged
// under another beginning and so expects no failure line. In the installed case the 4 days and
// priority 3 of the world must come back in the log text, which is compared letter by letter.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateFlow,
    ::testing::Values(
        StoreUpdate{"noUpdate", "{}", "Kavaro: Update Failed with Error: ErrorUpdateNotAvailable",
                    false, "ErrorUpdateNotAvailable"},
        StoreUpdate{"checkFails", R"({"update": {"check": "ErrorApiNotAvailable"}})",
                    "Kavaro: App Update Check Failed with Error: ErrorApiNotAvailable", false,
                    nullptr},
        StoreUpdate{"declined", R"({"update": {"available": true, "declined": true}})",
                    "Kavaro: Update Failed with Error: ErrorUserCanceled", false,
                    "ErrorUserCanceled"},
        StoreUpdate{"installFails",
                    R"({"update": {"available": true, "install": "ErrorInstallNotAllowed"}})",
                    "Kavaro: Update Failed with Error: ErrorInstallNotAllowed", false,
                    "ErrorInstallNotAllowed"},
        StoreUpdate{"installed",
                    R"({"update": {"available": true, "stalenessDays": 4, "priority": 3,
                                   "downloadSeconds": 8}})",
                    "Kavaro: App Update Check is Successful.Starting Update Logic with Staneless "
                    "Days: 4 and Priroty: 3",
                    true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Update, NoCheckOffThePhonePlatform) {
  Launch(R"({"device": {"platform": "LinuxPlayer"}})");
  // The next test finds the check already made by 12 s on the default device, so its absence here
  // is not a matter of stopping too early.
  RunUntil(12.0);
  EXPECT_FALSE(Asked("GetAppUpdateInfo"));
}

TEST_F(Update, NoCheckOnADeviceRatedPoor) {
  Launch();
  RunUntil(12.0);
  // Shows first that this device does ask when nothing holds it back. Without that, the missing
  // call further down would prove nothing.
  ASSERT_TRUE(Asked("GetAppUpdateInfo"));
  // Drops the launch's own check, so that Asked() below sees only what the second initialisation
  // does. The listener stays in place and goes on filling the list.
  records_.clear();
  // Stays open to the end of the test because the settings and initKavaro are used directly; the
  // scope inside kavaro() ends as soon as it returns.
  engine::Engine::Scope s(engine());
  sdk::ServiceSettings& settings = sdk::ServiceSettings::Current();
  // All three conditions are set together, so the test doesn't tell which of them would be enough
  // alone.
  settings.EnableQualityAdjuster = true;
  settings.CurrentQuality = sdk::ServiceSettings::kPoor;
  sdk::FirebaseManager::Instance().DisableSDKOnLowMemory = true;
  kavaro().runOnce = false;
  kavaro().initKavaro(0, 1, false);
  EXPECT_FALSE(Asked("GetAppUpdateInfo"));
  EXPECT_TRUE(kavaro().AdsSDKInitialized);
}

TEST_F(Update, RemoteSwitchOffComesAfterTheLaunchCheck) {
  Json config = ShippedAdsConfig();
  config["Configs"]["Config"]["SDKEnableForceUpdate"] = false;
  Launch(WorldWith(Json::object(), config.dump()));
  RunUntil(12.0);
  EXPECT_TRUE(kavaro().remoteConfigTaken);
  EXPECT_FALSE(kavaro().EnableForceUpdate);
  // The switch ends up off and yet the call is in the trace, so the check was made before the
  // remote settings were applied.
  EXPECT_TRUE(Asked("GetAppUpdateInfo"));
}

TEST_F(Update, ReturningFromTheUpdateScreenShowsNoAppOpenAd) {
  // The update is offered once the splash is over.
  Launch(R"({"update": {"available": true, "checkSeconds": 15, "downloadSeconds": 30}})");
  // The check takes 15 s, so at 14 s the store's screen can't have appeared yet and the count read
  // next is a clean starting point. At 25 s the 30 s download is still running, so no restart
  // disturbs the checks.
  RunUntil(14.0);
  const int shown = openAds().appOpenAdsShown;
  RunUntil(25.0);
  bool lostFocus = false;
  for (const auto& r : Records("focus")) lostFocus = lostFocus || r["value"] == false;
  EXPECT_TRUE(lostFocus) << "the store's update screen takes the focus";
  EXPECT_TRUE(Has("Kavaro: Cannot Show Open Ads because they are Temporarily Disabled."));
  EXPECT_FALSE(Has("Kavaro: Show OpenAds on State Changed."));
  EXPECT_EQ(openAds().appOpenAdsShown, shown);
}

}  // namespace
}  // namespace sdktest
