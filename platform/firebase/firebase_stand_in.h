#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/stand_in.h"
#include "platform/firebase/firebase.h"
#include "platform/firebase/firebase_world.h"

namespace platform {

// The launch's Firebase: the dependency check answers the World's status off the main thread;
// analytics applies the service's rules (dropping or repairing events) and records what it
// accepts; remote configuration holds defaults, fetches the World's served values after its
// delay with a cache expiration and a minimum fetch interval, and activates them. Traced as
// `analytics` and `remote_config` records of the "Firebase" service.
class FirebaseStandIn : public StandIn {
 public:
  struct Event {
    std::string name;
    std::vector<Param> parameters;
  };
  // The library's minimum time between two fetches that reach the server.
  static constexpr double kMinimumFetchIntervalSeconds = 12 * 3600.0;

  explicit FirebaseStandIn(const World& world);

  void CheckDependencies(Callback<firebase::DependencyStatus> continuation);
  void LogEvent(const std::string& name, std::vector<Param> parameters);
  void SetDefaults(const std::map<std::string, std::string>& defaults, Callback<> continuation);
  void Fetch(double cacheExpirationSeconds, Callback<firebase::LastFetchStatus> continuation);
  void Activate(Callback<bool> continuation);
  firebase::ConfigValue GetValue(const std::string& key);
  void AddTokenListener(Callback<std::string> listener);

  // Events the service accepted, in order.
  const std::vector<Event>& events() const { return events_; }
  int droppedEvents() const { return dropped_; }
  // The remote values a read gets now: the activated ones, and the defaults the app set for the
  // rest (for a developer's view; the app reads them through GetValue).
  const std::map<std::string, std::string>& activeValues() const { return active_; }
  const std::map<std::string, std::string>& defaultValues() const { return defaults_; }

 private:
  FirebaseWorld world_;
  RemoteConfigWorld remote_;
  std::vector<Event> events_;
  int dropped_ = 0;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool fetchedPending_ = false;  // fetched values not yet activated
  std::optional<double> lastFetch_;
  bool tokenSent_ = false;
};

}  // namespace platform
