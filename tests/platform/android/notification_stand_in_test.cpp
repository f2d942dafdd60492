// Android's local notifications and the permission request, through the client's classes.
#include <gtest/gtest.h>

#include "platform/android/android.h"
#include "platform/android/notification_world.h"
#include "platform/android/notifications.h"
#include "stand_in_fixture.h"

namespace {

using namespace platform::android;
using Status = PermissionRequest::Status;

// Checks the notification side of the simulated Android bridge against answers scripted in a JSON
// world. A permission request is polled through its status while RunFor moves time on, whereas a
// refused cancel shows itself at once as an exception. The NotificationWorld cases parse the same
// section directly, for its errors and for the values it stores.
class NotificationStandInTest : public platformtest::StandInTest {};

// The player answers the request later; until then (or for ever) it is pending.
TEST_F(NotificationStandInTest, APermissionIsAnsweredByThePlayerLater) {
  struct Case {
    const char* world;
    Status answer;
  };
  for (const Case& c :
       {Case{R"({"notifications": {"permission": "allow", "permissionSeconds": 1.0}})",
             Status::Allowed},
        Case{R"({"notifications": {"permission": "deny", "permissionSeconds": 1.0}})",
             Status::Denied},
        Case{R"({"notifications": {"permission": "never", "permissionSeconds": 1.0}})",
             Status::RequestPending}}) {
    SCOPED_TRACE(c.world);
    Start(c.world);
    // Constructing the object is what asks for the permission, so the delay counts from here.
    const PermissionRequest request(kPostNotifications);
    EXPECT_EQ(request.status(), Status::RequestPending);
    RunFor(0.9);
    EXPECT_EQ(request.status(), Status::RequestPending);
    // This brings the total to 1.1 s, just past the 1.0 s delay. With "never" the status must
    // still be pending, so a caller that waits for an answer needs its own way out.
    RunFor(0.2);
    EXPECT_EQ(request.status(), c.answer);
    TearDown();
  }
}

TEST_F(NotificationStandInTest, ACancelTheWorldRefusesThrowsAsTheBridgeDoes) {
  Start(R"({"notifications": {"cancelFails": true}})");
  EXPECT_THROW(AndroidNotificationCenter::CancelAllNotifications(), AndroidJavaException);
  // The second half starts again with no world text, to show that cancelling works unless a world
  // refuses it.
  TearDown();
  Start();
  EXPECT_NO_THROW(AndroidNotificationCenter::CancelAllNotifications());
}

// Values are not coerced: cancelFails given as 0 is an error rather than false.
TEST(NotificationWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"notifications": {"permission": "later"}})",
       "w.json: notifications.permission: unknown value \"later\" (expected one of \"allow\", "
       "\"deny\", \"never\")"},
      {R"({"notifications": {"permissionSeconds": -1}})",
       "w.json: notifications.permissionSeconds: expected a number of at least 0"},
      {R"({"notifications": {"cancelFails": 0}})",
       "w.json: notifications.cancelFails: expected true or false"},
  });
}

TEST(NotificationWorld, ReadsTheSection) {
  const platform::World w = platform::World::Parse(
      R"({"notifications": {"permission": "deny", "cancelFails": true}})", "w.json");
  // The permission text is stored as an enum value, so an unknown word fails at parsing and not
  // when a request is made.
  EXPECT_EQ(w.Section<platform::NotificationWorld>().permission,
            platform::NotificationWorld::Answer::Deny);
  EXPECT_TRUE(w.Section<platform::NotificationWorld>().cancelFails);
}

}  // namespace
