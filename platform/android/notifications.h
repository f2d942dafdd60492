#pragma once

#include <optional>
#include <string>

#include "engine/core/clock.h"

namespace platform::android {

// Android local notifications, as the game reaches them: channels, notifications sent with an
// explicit id (a later one with the same id replaces it), and cancelling every notification of
// the app. Outside Android every call throws AndroidJavaException.

struct AndroidNotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  int Importance = 0;  // 3: the default importance
  bool CanBypassDnd = false;
  bool CanShowBadge = false;
  bool EnableLights = false;
  bool EnableVibration = false;
  bool operator==(const AndroidNotificationChannel&) const = default;
};

struct AndroidNotification {
  std::string Title;
  std::string Text;
  engine::DateTime FireTime;             // device-local
  std::optional<double> RepeatInterval;  // seconds
};

class AndroidNotificationCenter {
 public:
  static void RegisterNotificationChannel(const AndroidNotificationChannel& channel);
  static void CancelAllNotifications();
  static void SendNotificationWithExplicitID(const AndroidNotification& notification,
                                             const std::string& channelId, int id);
};

// The runtime permission request: asked at once, answered later by the player (or never).
class PermissionRequest {
 public:
  enum class Status { RequestPending, Allowed, Denied };
  explicit PermissionRequest(const std::string& permission);
  Status status() const;

 private:
  std::string permission_;
};

inline constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

}  // namespace platform::android
