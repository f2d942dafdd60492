// The no-internet dialog and the tracking-consent screens of the splash scene.
#include "engine/core/game_object.h"
#include "engine/settings/screen.h"
#include "engine/ui/button.h"
#include "platform/android/android_stand_in.h"
#include "platform/world/connectivity_stand_in.h"
#include "sdk/dialogs/sdk_dialogs.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using engine::ScreenOrientation;

// The helpers open their own scopes, so a test can mix them freely with RunUntil without holding a
// scope itself.
class Dialogs : public SdkLaunch {
 protected:
  // Throws with the path in the message when the object is missing, so a renamed scene object
  // fails the test by name rather than through a null pointer. Scopes may nest: Click holds one
  // while this opens another.
  engine::GameObject& Object(const std::string& path) {
    engine::Engine::Scope s(engine());
    engine::GameObject* g = engine().FindByPath(path);
    if (g == nullptr) throw std::runtime_error("no object " + path);
    return *g;
  }
  // Runs the button's listeners directly, without pointer input, so it says nothing about whether
  // the button can be reached on screen.
  void Click(const std::string& path) {
    engine::Engine::Scope s(engine());
    Object(path).GetComponent<engine::Button>()->onClick.Invoke();
  }
  // An interstitial asked for offline with the check on: the dialog opens.
  void OpenNoInternetDialog() {
    // The assertion at the end leaves only this helper when it fails; the calling test goes on.
    engine::Engine::Scope s(engine());
    kavaro().setEnableNoInternetCheck(true);
    kavaro().ShowInterestitial(sdk::Placeholders::Default, "test", nullptr);
    ASSERT_TRUE(Object("Kavaro/NoInternetDialog").activeSelf());
  }
  // Counts the recorded Android calls by their ending, because each entry has more text before the
  // method name.
  int WifiCalls() {
    engine::Engine::Scope s(engine());
    int n = 0;
    for (const auto& c : platform::Services::Current().Get<platform::AndroidStandIn>().calls()) {
      n += c.ends_with(".openWifiSettings");
    }
    return n;
  }
};

// The switch at 20 s lies between the two halves of the test below, which looks at 14 s and again
// at 21 s.
constexpr const char* kOfflineThenOnline =
    R"({"connectivity": [{"at": 0, "reachability": "none"}, {"at": 20, "reachability": "wifi"}]})";

// Retry has two outcomes. Offline it opens the WiFi settings and leaves the dialog up with time at
// a tenth; online it closes the dialog and restores the time scale.
TEST_F(Dialogs, RetryWhileOfflineOpensWifiSettingsAndKeepsTheDialog) {
  Launch(kOfflineThenOnline);
  RunUntil(12.0);
  OpenNoInternetDialog();
  const std::string layout = "Kavaro/NoInternetDialog/Landscape";
  EXPECT_TRUE(Object(layout).activeSelf());
  Click(layout + "/Retry");
  Click(layout + "/WiFi");
  RunUntil(14.0);
  // One call from Retry and one from WiFi. The count is still 2 at the end, so the Retry that
  // succeeds opens no settings.
  EXPECT_EQ(WifiCalls(), 2);
  EXPECT_TRUE(Object("Kavaro/NoInternetDialog").activeSelf());
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.1f);
  RunUntil(21.0);
  Click(layout + "/Retry");
  EXPECT_FALSE(Object("Kavaro/NoInternetDialog").activeSelf());
  // The layout has an active flag of its own, and closing the dialog must clear that one too.
  EXPECT_FALSE(Object(layout).activeSelf());
  EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
  EXPECT_EQ(WifiCalls(), 2);
}

TEST_F(Dialogs, MissingWifiUtilityIsLoggedAndTheDialogStays) {
  Launch(R"({"connectivity": [{"at": 0, "reachability": "none"}],
             "android": {"wifiUtilityClass": false}})");
  RunUntil(12.0);
  OpenNoInternetDialog();
  Click("Kavaro/NoInternetDialog/Landscape/Retry");
  EXPECT_TRUE(
      Has("Error opening Android WiFi settings: java.lang.ClassNotFoundException: "
          "com.kavaro.utils.WifiUtility"));
  EXPECT_TRUE(Object("Kavaro/NoInternetDialog").activeSelf());
}

TEST_F(Dialogs, QuitSendsTheEventAndQuits) {
  // Analytics started while online; the connection drops later.
  Launch(R"({"connectivity": [{"at": 0, "reachability": "wifi"},
                              {"at": 10, "reachability": "none"}]})");
  // Two seconds past the drop, so the interstitial request finds the device offline and opens the
  // dialog.
  RunUntil(12.0);
  OpenNoInternetDialog();
  Click("Kavaro/NoInternetDialog/Landscape/Quit");
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(Events("Firebase", "AppQuitNoInternet").size(), 1u);
}

// Which layout each screen shows in an orientation.
struct Orientation {
  ScreenOrientation orientation;
  // True means the screen's Landscape child is active, false its Portrait child.
  bool noInternetLandscape, attLandscape, customLandscape;
};

class ScreenLayouts : public Dialogs, public ::testing::WithParamInterface<Orientation> {};

TEST_P(ScreenLayouts, EachScreenPicksItsLayout) {
  const Orientation& o = GetParam();
  Launch();
  RunUntil(12.0);
  {
    engine::Engine::Scope s(engine());
    // The orientation is set before the screens are activated, so they come up with it already in
    // place.
    engine().State<engine::Screen>().orientation = o.orientation;
  }
  for (const char* screen : {"NoInternetDialog", "ATTDialog", "CustomATT"}) {
    Object(std::string("Kavaro/") + screen).SetActive(true);
  }
  // Runs 0.1 s of frames so that the newly activated screens can pick their layout before it is
  // read.
  RunUntil(12.1);
  const std::pair<const char*, bool> expected[] = {{"NoInternetDialog", o.noInternetLandscape},
                                                   {"ATTDialog", o.attLandscape},
                                                   {"CustomATT", o.customLandscape}};
  for (const auto& [screen, landscape] : expected) {
    const std::string root = std::string("Kavaro/") + screen;
    // Both children are checked, so showing both layouts or neither fails as well.
    EXPECT_EQ(Object(root + "/Landscape").activeSelf(), landscape) << screen;
    EXPECT_EQ(Object(root + "/Portrait").activeSelf(), !landscape) << screen;
  }
}

// The screens do not agree on what landscape is. The no-internet and custom consent screens use it
// for LandscapeLeft alone, while ATTDialog uses it for everything but Portrait, so even
// PortraitUpsideDown gives it the landscape layout.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenLayouts,
    ::testing::Values(Orientation{ScreenOrientation::LandscapeLeft, true, true, true},
                      Orientation{ScreenOrientation::LandscapeRight, false, true, false},
                      Orientation{ScreenOrientation::Portrait, false, false, false},
                      Orientation{ScreenOrientation::PortraitUpsideDown, false, true, false}));

// Calls the component's two handlers directly, first the one for the OK button and then the one
// that receives the status, and reads the outcome from the log.
TEST_F(Dialogs, TrackingConsentForwardsTheStatus) {
  Launch();
  RunUntil(12.0);
  engine::Engine::Scope s(engine());
  sdk::ATTDialog& att = *Object("Kavaro/ATTDialog").GetComponent<sdk::ATTDialog>();
  att.OKClicked();
  att.AuthorizationTrackingReceived(3);
  EXPECT_TRUE(Has("Kavaro: Showing ATT Dialog."));
  EXPECT_TRUE(Has("Kavaro: ByeBrew Initiated..."));
}

}  // namespace
}  // namespace sdktest
