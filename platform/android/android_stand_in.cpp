/*
 * Simulates the Android Java bridge inside the process, so code that calls Java classes and
 * methods by name gets scripted answers. The bridge objects hold little more than a class name and
 * a text or number; they forward to the AndroidStandIn of the current Services, which checks that
 * classes exist and keeps the list of calls and toasts. Names are matched as strings, and the
 * instance calls that return a value or fill an argument throw AndroidJavaException for
 * combinations they don't handle. Memory and battery answers come from the engine's DeviceInfo at
 * the moment of the call.
 */
#include "platform/android/android_stand_in.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/device/device_info.h"
#include "platform/android/android.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

namespace {

AndroidStandIn& Launch() {
  return Services::Current().Get<AndroidStandIn>();
}

}  // namespace

namespace android {

// The class check runs during construction, so an unreachable class throws here and no object
// comes into being.
AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
  Launch().RequireClass(className_);
}

void AndroidJavaClass::CallStatic(const std::string& method) {
  Launch().Called(className_, method);
}

AndroidJavaObject AndroidJavaClass::GetStatic(const std::string& field) {
  Launch().Called(className_, field);
  // The activity object is built directly rather than through New, so it passes no class check and
  // adds no "<init>" entry to the calls.
  if (className_ == kUnityPlayerClass && field == "currentActivity") {
    return AndroidJavaObject("com.unity3d.player.UnityPlayerActivity");
  }
  return {};
}

AndroidJavaObject AndroidJavaClass::CallStatic(const std::string& method,
                                               const AndroidJavaObject& context,
                                               const std::string& text, int) {
  Launch().Called(className_, method);
  // The call has been recorded by now, so a null context still leaves its entry in calls() before
  // the throw.
  if (context.IsNull()) throw AndroidJavaException("java.lang.NullPointerException: context");
  // The result keeps the class name and text, which is what lets a later "show" on a toast object
  // find its message.
  return AndroidJavaObject(className_, text);
}

void AndroidJavaObject::Call(const std::string& method) {
  Launch().Called(className_, method);
  if (className_ == kToastClass && method == "show") Launch().Toast(text_);
}

void AndroidJavaObject::Call(const std::string& method, std::function<void()> action) {
  Launch().Called(className_, method);
  // The action is queued with no delay instead of being run here, so the caller must not rely on
  // its effects when Call returns.
  Services::Current().Post(0.0, {}, std::move(action));
}

AndroidJavaObject AndroidJavaObject::Call(const std::string& method, const std::string& argument) {
  Launch().Called(className_, method);
  if (method == "getSystemService" && argument == "activity") {
    return AndroidJavaObject("android.app.ActivityManager");
  }
  if (method == "getSystemService" && argument == "batterymanager") {
    return AndroidJavaObject("android.os.BatteryManager");
  }
  throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
}

void AndroidJavaObject::Call(const std::string& method, AndroidJavaObject& argument) {
  Launch().Called(className_, method);
  if (method != "getMemoryInfo" || argument.className_ != kMemoryInfoClass) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
  }
  const auto& info = engine::Engine::Current().State<engine::DeviceInfo>();
  // The cast comes before the multiplication so that it is done in 64 bits: 2048 becomes
  // 2147483648, one more than a 32-bit int can hold.
  argument.value_ = static_cast<int64_t>(info.freeMemory) * 1048576;
}

int AndroidJavaObject::CallInt(const std::string& method, int argument) {
  Launch().Called(className_, method);
  // BATTERY_PROPERTY_CAPACITY (4): the remaining charge in percent.
  if (method != "getIntProperty" || argument != 4) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
  }
  const auto& info = engine::Engine::Current().State<engine::DeviceInfo>();
  // Rounds to the nearest percent instead of truncating: 0.456 gives 46, not 45.
  return static_cast<int>(std::lround(info.batteryLevel * 100.0f));
}

int64_t AndroidJavaObject::GetLong(const std::string& field) {
  Launch().Called(className_, field);
  if (className_ != kMemoryInfoClass || field != "availMem") {
    throw AndroidJavaException("java.lang.NoSuchFieldError: " + field);
  }
  // The number is whatever getMemoryInfo last stored in this object, so that call has to come
  // first.
  return value_;
}

AndroidJavaObject AndroidJavaObject::New(const std::string& className) {
  Launch().RequireClass(className);
  Launch().Called(className, "<init>");
  return AndroidJavaObject(className);
}

}  // namespace android

AndroidStandIn::AndroidStandIn(const World& world)
    : onAndroid_(world.device.platform == engine::RuntimePlatform::Android),
      world_(world.Section<AndroidWorld>()) {}

void AndroidStandIn::RequireClass(const std::string& className) const {
  std::string problem;
  // The platform test comes first: outside Android each class fails, whatever the world's flags
  // say. On Android just the two flagged classes can be missing.
  if (!onAndroid_) {
    problem = "AndroidJavaClass is only supported on Android";
  } else if ((className == android::kQualityControlClass && !world_.qualityControlClass) ||
             (className == android::kWifiUtilityClass && !world_.wifiUtilityClass)) {
    problem = "java.lang.ClassNotFoundException: " + className;
  }
  if (problem.empty()) return;
  StandInRecord("android").Add("class", className).Add("error", problem);
  throw android::AndroidJavaException(problem);
}

void AndroidStandIn::Called(const std::string& className, const std::string& method) {
  calls_.push_back(className + "." + method);
  StandInRecord("android").Add("class", className).Add("call", method);
}

void AndroidStandIn::Toast(const std::string& text) {
  toasts_.push_back(text);
  StandInRecord("toast").Add("text", text);
}

}  // namespace platform
