#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// Local notifications are part of the Android client API.
#include "platform/android/notifications.h"  // IWYU pragma: export

namespace platform::android {

// The engine's bridge to Android classes, shaped like it: a class by name, its static methods
// and fields, and the objects they return. Outside Android, or for a class the build does not
// carry, the bridge throws AndroidJavaException as the real bridge does.

class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object on the Java side (the player activity, a toast).
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  explicit AndroidJavaObject(std::string className, std::string text = {})
      : className_(std::move(className)), text_(std::move(text)) {}
  const std::string& className() const { return className_; }
  bool IsNull() const { return className_.empty(); }

  // "show" on a toast.
  void Call(const std::string& method);
  // "runOnUiThread" on the activity: `action` runs on the UI thread, soon after.
  void Call(const std::string& method, std::function<void()> action);
  // "getSystemService"(name) on the activity: the "activity" or "batterymanager" service.
  AndroidJavaObject Call(const std::string& method, const std::string& argument);
  // "getMemoryInfo"(info) on the activity manager: fills the MemoryInfo object.
  void Call(const std::string& method, AndroidJavaObject& argument);
  // "getIntProperty"(property) on the battery manager.
  int CallInt(const std::string& method, int argument);
  // A long field ("availMem" of a MemoryInfo).
  int64_t GetLong(const std::string& field);
  // A new object of a class ("android.app.ActivityManager$MemoryInfo").
  static AndroidJavaObject New(const std::string& className);

 private:
  std::string className_;
  std::string text_;
  int64_t value_ = 0;  // a MemoryInfo's availMem, once filled
};

class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className);

  void CallStatic(const std::string& method);
  // The static object field (UnityPlayer's "currentActivity"); null when there is none.
  AndroidJavaObject GetStatic(const std::string& field);
  // Toast's "makeText"(context, text, duration).
  AndroidJavaObject CallStatic(const std::string& method, const AndroidJavaObject& context,
                               const std::string& text, int duration);

 private:
  std::string className_;
};

// Class names the build uses.
inline constexpr const char* kUnityPlayerClass = "com.unity3d.player.UnityPlayer";
inline constexpr const char* kToastClass = "android.widget.Toast";
inline constexpr const char* kQualityControlClass = "QualityControl";
inline constexpr const char* kMemoryInfoClass = "android.app.ActivityManager$MemoryInfo";
inline constexpr const char* kWifiUtilityClass = "com.kavaro.utils.WifiUtility";

}  // namespace platform::android
