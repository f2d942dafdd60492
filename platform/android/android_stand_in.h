#pragma once

#include <string>
#include <vector>

#include "platform/android/android_world.h"
#include "platform/core/stand_in.h"

namespace platform {

// The launch's Android side: which classes exist (none outside Android), the calls made on
// them and the toasts shown. Bridge calls are traced as `android` records, toasts as `toast`.
class AndroidStandIn : public StandIn {
 public:
  explicit AndroidStandIn(const World& world);

  bool onAndroid() const { return onAndroid_; }
  // Throws AndroidJavaException when the class cannot be reached.
  void RequireClass(const std::string& className) const;
  void Called(const std::string& className, const std::string& method);
  void Toast(const std::string& text);
  const std::vector<std::string>& toasts() const { return toasts_; }
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  bool onAndroid_ = true;
  AndroidWorld world_;
  std::vector<std::string> toasts_;
  std::vector<std::string> calls_;  // "Class.method"
};

}  // namespace platform
