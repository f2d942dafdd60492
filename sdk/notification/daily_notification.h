#pragma once

#include <string>

#include "engine/core/component.h"

namespace sdk {

// Brings lapsed players back: once per run it asks for the notification permission, registers
// the channel, cancels what the game scheduled before and schedules three repeating
// notifications 1, 3 and 7 days from now. A player who opens the game at least once a day
// never sees the first.
class DailyNotification : public engine::Component {
 public:
  std::string channelID = "DailyNotification";
  std::string channelName = "DailyNotificationCH";
  int Day1NotificationID = 1234;
  int Day3NotificationID = 4567;
  int Day7NotificationID = 8910;
  std::string NotificationTitle;  // carried; notifications show the app's product name
  std::string D1NotificationText;
  std::string D3NotificationText;
  std::string D7NotificationText;

  // Whether the set-up ran in this process (the launch).
  static bool& isOnceDone();

  void Start() override;
  void ScheduleCustom();
  void ScheduleNotification(const std::string& notificationText, int delayinHours,
                            int NotificationID);
  void ScheduleAndroidNotification(const std::string& text, int delayinHours, int NotificationID);
};

}  // namespace sdk
