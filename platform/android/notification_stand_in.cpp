/*
 * Simulates the phone's notification system: channels, notifications scheduled by id, and a
 * permission request answered after a delay. The static client calls at the end forward to the
 * NotificationStandIn of the current Services, whose changing operations first check the platform
 * and then trace the call. A channel has to be registered before a notification is sent on it, or
 * the notification is not kept. FiringsBetween works apart from that state, turning a schedule
 * into a time-ordered list of firings.
 */
#include "platform/android/notification_stand_in.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/stable_sort.h"
#include "platform/android/android.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

NotificationStandIn::NotificationStandIn(const World& world)
    : onAndroid_(world.device.platform == engine::RuntimePlatform::Android),
      world_(world.Section<NotificationWorld>()) {}

void NotificationStandIn::RequireAndroid() const {
  if (!onAndroid_) {
    StandInRecord("notification").Add("error", "not on Android");
    throw android::AndroidJavaException("AndroidJavaClass is only supported on Android");
  }
}

void NotificationStandIn::Register(const android::AndroidNotificationChannel& channel) {
  RequireAndroid();
  // Removing the old entry first keeps ids unique: registering an id again replaces the channel
  // and moves it to the end of the list.
  std::erase_if(channels_, [&](const auto& c) { return c.Id == channel.Id; });
  channels_.push_back(channel);
  StandInRecord("notification")
      .Add("call", "RegisterNotificationChannel")
      .Add("channel", channel.Id)
      .Add("name", channel.Name)
      .Add("description", channel.Description)
      .Add("importance", channel.Importance);
}

void NotificationStandIn::CancelAll() {
  RequireAndroid();
  // A refused cancel throws before the clear below, so the scheduled notifications all stay in
  // place.
  if (world_.cancelFails) {
    StandInRecord("notification").Add("call", "CancelAllNotifications").Add("error", "failed");
    throw android::AndroidJavaException("java.lang.SecurityException: cancelAll refused");
  }
  // The count is recorded before the map is emptied; the other way round it would read 0.
  StandInRecord("notification")
      .Add("call", "CancelAllNotifications")
      .Add("cancelled", static_cast<int>(scheduled_.size()));
  scheduled_.clear();
}

void NotificationStandIn::Send(const android::AndroidNotification& n, const std::string& channelId,
                               int id) {
  RequireAndroid();
  ScheduledNotification s;
  s.id = id;
  s.channel = channelId;
  s.title = n.Title;
  s.text = n.Text;
  s.fireUnixSeconds = static_cast<double>(n.FireTime.unixSeconds);
  s.repeatSeconds = n.RepeatInterval.value_or(0.0);
  s.offsetMinutes = n.FireTime.offsetMinutes;
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const auto& c) { return c.Id == channelId; });
  // The record is a named object, unlike elsewhere in this class, so that the drop reason can be
  // added to the same entry.
  StandInRecord record("notification");
  record.Add("call", "SendNotificationWithExplicitID")
      .Add("id", id)
      .Add("channel", channelId)
      .Add("title", n.Title)
      .Add("text", n.Text)
      .Add("fireTime", n.FireTime.ToIso())
      .Add("repeatHours", s.repeatSeconds / 3600.0);
  if (!known) {
    // Android drops a notification sent on a channel that was never registered.
    record.Add("dropped", "no such channel");
    // Leaving here also keeps an earlier notification with the same id untouched.
    return;
  }
  scheduled_[id] = s;
}

void NotificationStandIn::RequestPermission(const std::string& permission) {
  RequireAndroid();
  StandInRecord("notification").Add("call", "RequestPermission").Add("permission", permission);
  // The status becomes pending even if this permission was answered before, and with Answer::Never
  // it stays so because nothing is posted.
  permissions_[permission] = android::PermissionRequest::Status::RequestPending;
  if (world_.permission == NotificationWorld::Answer::Never) return;
  const bool allow = world_.permission == NotificationWorld::Answer::Allow;
  Services::Current().Post(world_.permissionSeconds, {}, [this, permission, allow] {
    permissions_[permission] = allow ? android::PermissionRequest::Status::Allowed
                                     : android::PermissionRequest::Status::Denied;
    StandInRecord("notification")
        .Add("answer", "RequestPermission")
        .Add("permission", permission)
        .Add("granted", allow);
  });
}

android::PermissionRequest::Status NotificationStandIn::permission(const std::string& name) const {
  auto it = permissions_.find(name);
  // A permission that was not requested also reads as RequestPending, so this status alone does
  // not prove that a request was made.
  return it == permissions_.end() ? android::PermissionRequest::Status::RequestPending : it->second;
}

std::vector<NotificationFiring> FiringsBetween(
    const std::map<int, ScheduledNotification>& scheduled, double from, double to) {
  std::vector<NotificationFiring> out;
  for (const auto& [id, n] : scheduled) {
    double t = n.fireUnixSeconds;
    // Jumps straight to the first repeat at or after from. With a first firing at 100, a repeat of
    // 60 and from at 250, ceil(150 / 60) is 3 and t becomes 280.
    if (n.repeatSeconds > 0.0 && t < from) {
      t += std::ceil((from - t) / n.repeatSeconds) * n.repeatSeconds;
    }
    for (; t < to; t += n.repeatSeconds) {
      // Skips a one-time notification whose moment lies before from, as the jump above applies to
      // repeating ones only.
      if (t >= from) out.push_back({t, n});
      // Without this break a repeat of 0 would leave t unchanged and the loop would not end.
      if (n.repeatSeconds <= 0.0) break;
    }
  }
  // The map is walked by ascending id, and the stable sort keeps that order for firings at the
  // same instant.
  engine::StableSort(out,
                     [](const auto& a, const auto& b) { return a.unixSeconds < b.unixSeconds; });
  return out;
}

namespace android {

namespace {
NotificationStandIn& System() {
  return Services::Current().Get<NotificationStandIn>();
}
}  // namespace

void AndroidNotificationCenter::RegisterNotificationChannel(
    const AndroidNotificationChannel& channel) {
  System().Register(channel);
}
void AndroidNotificationCenter::CancelAllNotifications() {
  System().CancelAll();
}
void AndroidNotificationCenter::SendNotificationWithExplicitID(
    const AndroidNotification& notification, const std::string& channelId, int id) {
  System().Send(notification, channelId, id);
}

// Constructing the object sends the request. Only the name is kept, so requests for the same
// permission share one status, looked up afresh on each status() call.
PermissionRequest::PermissionRequest(const std::string& permission) : permission_(permission) {
  System().RequestPermission(permission);
}
PermissionRequest::Status PermissionRequest::status() const {
  return System().permission(permission_);
}

}  // namespace android

}  // namespace platform
