#include "platform/android/android_stand_in.h"

#include "platform/android/android.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"

namespace platform {

namespace {

AndroidStandIn& Launch() {
  return Services::Current().Get<AndroidStandIn>();
}

}  // namespace

namespace android {

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
  Launch().RequireClass(className_);
}

void AndroidJavaClass::CallStatic(const std::string& method) {
  Launch().Called(className_, method);
}

AndroidJavaObject AndroidJavaClass::GetStatic(const std::string& field) {
  Launch().Called(className_, field);
  if (className_ == kUnityPlayerClass && field == "currentActivity") {
    return AndroidJavaObject("com.unity3d.player.UnityPlayerActivity");
  }
  return {};
}

AndroidJavaObject AndroidJavaClass::CallStatic(const std::string& method,
                                               const AndroidJavaObject& context,
                                               const std::string& text, int) {
  Launch().Called(className_, method);
  if (context.IsNull()) throw AndroidJavaException("java.lang.NullPointerException: context");
  return AndroidJavaObject(className_, text);
}

void AndroidJavaObject::Call(const std::string& method) {
  Launch().Called(className_, method);
  if (className_ == kToastClass && method == "show") Launch().Toast(text_);
}

void AndroidJavaObject::Call(const std::string& method, std::function<void()> action) {
  Launch().Called(className_, method);
  Services::Current().Post(0.0, {}, std::move(action));
}

}  // namespace android

AndroidStandIn::AndroidStandIn(const World& world)
    : onAndroid_(world.device.platform == engine::RuntimePlatform::Android),
      world_(world.android) {}

void AndroidStandIn::RequireClass(const std::string& className) const {
  std::string problem;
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
