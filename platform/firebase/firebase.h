#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/stand_in_record.h"

namespace platform::firebase {

// The Firebase client, as the Firebase libraries offer it: static calls on the launch's
// Firebase app, analytics, remote configuration and messaging. Asynchronous calls answer later
// through their continuation; the dependency check's continuation runs on the thread that
// completes the check (off the main thread).

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};
std::string_view ToString(DependencyStatus status);

class FirebaseApp {
 public:
  static void CheckAndFixDependenciesAsync(Callback<DependencyStatus> continuation);
};

// An analytics parameter: text, 64-bit integer or double.
using Parameter = platform::Param;

class FirebaseAnalytics {
 public:
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName, int64_t value);
  static void LogEvent(const std::string& name, const std::string& parameterName, double value);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       const std::string& value);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
};

// A typed read fails like the library's conversion: std::invalid_argument.
class ConfigValue {
 public:
  enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

  const std::string& StringValue() const { return text_; }
  int64_t LongValue() const;
  double DoubleValue() const;
  bool BooleanValue() const;
  ValueSource Source() const { return source_; }

 private:
  std::string text_;
  ValueSource source_;
};

enum class LastFetchStatus { Success, Failure, Pending };

class FirebaseRemoteConfig {
 public:
  static void SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                               Callback<> continuation);
  // Fetches unless values younger than `cacheExpirationSeconds` are held; a fetch sooner than
  // the minimum fetch interval after the last one is throttled and fails.
  static void FetchAsync(double cacheExpirationSeconds, Callback<LastFetchStatus> continuation);
  // Makes the fetched values active; answers whether anything changed.
  static void ActivateAsync(Callback<bool> continuation);
  static ConfigValue GetValue(const std::string& key);
};

class FirebaseMessaging {
 public:
  // Each new registration token is handed to `listener`.
  static void TokenReceived(Callback<std::string> listener);
};

}  // namespace platform::firebase
