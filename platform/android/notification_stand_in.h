#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/notification_world.h"
#include "platform/android/notifications.h"
#include "platform/core/stand_in.h"

namespace platform {

// One notification the system holds for the app.
struct ScheduledNotification {
  int id = 0;
  std::string channel;
  std::string title;
  std::string text;
  double fireUnixSeconds = 0.0;  // UTC instant of the first firing
  double repeatSeconds = 0.0;    // 0: fires once
  int offsetMinutes = 0;         // the device's zone when scheduled
  bool operator==(const ScheduledNotification&) const = default;
};

// The launch's notification system: channels, the scheduled notifications by id and the
// permission request. Every call is a `notification` record.
class NotificationStandIn : public StandIn {
 public:
  explicit NotificationStandIn(const World& world);

  // What the phone still holds from an earlier launch of the app.
  void Restore(std::map<int, ScheduledNotification> scheduled) {
    scheduled_ = std::move(scheduled);
  }
  void Register(const android::AndroidNotificationChannel& channel);
  void CancelAll();
  void Send(const android::AndroidNotification& n, const std::string& channelId, int id);
  void RequestPermission(const std::string& permission);
  android::PermissionRequest::Status permission(const std::string& name) const;

  const std::map<int, ScheduledNotification>& scheduled() const { return scheduled_; }
  const std::vector<android::AndroidNotificationChannel>& channels() const { return channels_; }

 private:
  void RequireAndroid() const;

  bool onAndroid_ = true;
  NotificationWorld world_;
  std::map<int, ScheduledNotification> scheduled_;
  std::vector<android::AndroidNotificationChannel> channels_;
  std::map<std::string, android::PermissionRequest::Status> permissions_;
};

// When each notification of `scheduled` fires in [from, to) (UTC unix seconds), in time order.
struct NotificationFiring {
  double unixSeconds = 0.0;
  ScheduledNotification notification;
};
std::vector<NotificationFiring> FiringsBetween(
    const std::map<int, ScheduledNotification>& scheduled, double from, double to);

}  // namespace platform
