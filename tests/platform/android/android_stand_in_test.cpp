// The Android bridge's stand-in, through the client's classes and objects.
#include <gtest/gtest.h>

#include <string>

#include "platform/android/android.h"
#include "stand_in_fixture.h"

namespace {

using namespace platform::android;

// Exercises the simulated Java bridge in two ways: an action handed to the UI thread must run on a
// later frame, and a class that the world switches off must throw when it is constructed. The
// world parser is checked on its own, without starting the fixture.
class AndroidStandInTest : public platformtest::StandInTest {};

TEST_F(AndroidStandInTest, RunOnUiThreadRunsSoonAfterNeverInsideTheCall) {
  Start();
  AndroidJavaObject activity = AndroidJavaClass(kUnityPlayerClass).GetStatic("currentActivity");
  ASSERT_FALSE(activity.IsNull());
  int ran = 0;
  activity.Call("runOnUiThread", [&] { ++ran; });
  // Code that relies on the action having run when Call returns would break here; the count moves
  // only once time passes.
  EXPECT_EQ(ran, 0);
  RunFor(0.1);
  EXPECT_EQ(ran, 1);
}

TEST_F(AndroidStandInTest, AClassTheBuildDoesNotCarryThrowsAsTheBridgeDoes) {
  struct Case {
    const char* world;
    const char* className;
    bool throws;
  };
  // The empty world shows that the class is present by default; the other two each switch off one
  // class.
  for (const Case& c : {
           Case{"{}", kQualityControlClass, false},
           Case{R"({"android": {"qualityControlClass": false}})", kQualityControlClass, true},
           Case{R"({"android": {"wifiUtilityClass": false}})", kWifiUtilityClass, true},
       }) {
    SCOPED_TRACE(std::string(c.world) + " " + c.className);
    Start(c.world);
    if (c.throws) {
      EXPECT_THROW(AndroidJavaClass{c.className}, AndroidJavaException);
    } else {
      EXPECT_NO_THROW(AndroidJavaClass{c.className});
    }
    // Each case needs a fresh world, so the fixture is taken down by hand. GoogleTest calls
    // TearDown again after the body, so it must bear a second call.
    TearDown();
  }
}

TEST(AndroidWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"android": {"qualityControlClass": "yes"}})",
       "w.json: android.qualityControlClass: expected true or false"},
      {R"({"android": {"toasts": true}})",
       "w.json: android.toasts: unknown key (expected one of: qualityControlClass, "
       "wifiUtilityClass)"},
  });
}

}  // namespace
