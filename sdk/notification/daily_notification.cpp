/*
 * Sets up the game's local notifications once per process. Start checks a flag kept in the
 * engine's state, registers the channel, clears old notifications and hands over to
 * ScheduleCustom, which passes a text, a delay and an id down to the Android call for each of the
 * three. The order matters: the channel has to exist before notifications name it, and clearing
 * after scheduling would remove the new ones.
 */
#include "sdk/notification/daily_notification.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/settings/application_settings.h"
#include "platform/android/android.h"
#include "sdk/kavaro/kavaro.h"

namespace sdk {

namespace {

namespace android = platform::android;

// Gives the flag a type of its own as the key into the engine's state; being in an unnamed
// namespace, it cannot be named from other files.
struct OnceDone {
  bool value = false;
};

}  // namespace

bool& DailyNotification::isOnceDone() {
  return engine::Engine::Current().State<OnceDone>().value;
}

void DailyNotification::Start() {
  if (isOnceDone()) return;
  if (engine().State<engine::DeviceInfo>().platform != engine::RuntimePlatform::Android) {
    // Local notifications exist only on Android.
    Kavaro::log("Notification: Not on Android, nothing scheduled.");
    isOnceDone() = true;
    return;
  }
  // The answer is not waited for: scheduling goes on whatever the player says.
  android::PermissionRequest request(android::kPostNotifications);
  android::AndroidNotificationChannel channel;
  channel.Id = channelID;
  channel.Name = channelName;
  channel.Description = "Generic notifications";
  channel.Importance = 3;
  android::AndroidNotificationCenter::RegisterNotificationChannel(channel);
  // A failed cancel is logged and scheduling still goes on.
  try {
    android::AndroidNotificationCenter::CancelAllNotifications();
    Kavaro::log("Notification: Daily Notification Canceled.");
  } catch (const std::exception& e) {
    Kavaro::log(std::string("Notification: Exception in Scheduling...") + e.what());
  }
  ScheduleCustom();
  isOnceDone() = true;
}

void DailyNotification::ScheduleCustom() {
  ScheduleNotification(D1NotificationText, 24, Day1NotificationID);
  ScheduleNotification(D3NotificationText, 72, Day3NotificationID);
  ScheduleNotification(D7NotificationText, 168, Day7NotificationID);
}

void DailyNotification::ScheduleNotification(const std::string& notificationText, int delayinHours,
                                             int NotificationID) {
  ScheduleAndroidNotification(notificationText, delayinHours, NotificationID);
  Kavaro::log("Notifications Scheduled for Android with Text " + notificationText + " and Delay " +
              std::to_string(delayinHours) + "Hours");
}

void DailyNotification::ScheduleAndroidNotification(const std::string& text, int delayinHours,
                                                    int NotificationID) {
  engine::Engine& e = engine();
  // Hours to seconds: 24 becomes 86400.
  const double delay = delayinHours * 3600.0;
  const engine::DateTime now = e.Now();
  android::AndroidNotification n;
  n.Title = e.State<engine::ApplicationSettings>().productName;
  n.Text = text;
  n.FireTime =
      engine::DateTime::FromUnix(static_cast<double>(now.unixSeconds) + delay, now.offsetMinutes);
  // The first delay is also the period, so the 72-hour notification is due after 72, 144 and 216
  // hours, and so on.
  n.RepeatInterval = delay;
  android::AndroidNotificationCenter::SendNotificationWithExplicitID(n, channelID, NotificationID);
}

}  // namespace sdk
