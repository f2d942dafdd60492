#include "platform/firebase/firebase_stand_in.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/core/mask.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/firebase/analytics_rules.h"
#include "platform/world/world.h"

namespace platform {

namespace {

constexpr const char* kService = "Firebase";

FirebaseStandIn& Launch() {
  return Services::Current().Get<FirebaseStandIn>();
}

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which non-ASCII bytes can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const char* FetchStatusName(firebase::LastFetchStatus s) {
  switch (s) {
    case firebase::LastFetchStatus::Success:
      return "Success";
    case firebase::LastFetchStatus::Failure:
      return "Failure";
    case firebase::LastFetchStatus::Pending:
      return "Pending";
  }
  return "Unknown";
}

const char* SourceName(firebase::ConfigValue::ValueSource s) {
  switch (s) {
    case firebase::ConfigValue::ValueSource::StaticValue:
      return "static";
    case firebase::ConfigValue::ValueSource::DefaultValue:
      return "default";
    case firebase::ConfigValue::ValueSource::RemoteValue:
      return "remote";
  }
  return "unknown";
}

}  // namespace

// --- the client calls

namespace firebase {

// The enumerator's number is the index into the name table, so both must keep the same order: 0 is
// Available, 7 is UnavailableOther. A larger number makes at() throw std::out_of_range.
std::string_view ToString(DependencyStatus status) {
  return kDependencyStatusNames.at(static_cast<std::size_t>(status));
}

void FirebaseApp::CheckAndFixDependenciesAsync(Callback<DependencyStatus> continuation) {
  Launch().CheckDependencies(std::move(continuation));
}

void FirebaseAnalytics::LogEvent(const std::string& name) {
  Launch().LogEvent(name, {});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 int64_t value) {
  Launch().LogEvent(name, {Param::Long(parameterName, value)});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 double value) {
  Launch().LogEvent(name, {Param::Double(parameterName, value)});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& value) {
  Launch().LogEvent(name, {Param::String(parameterName, value)});
}
void FirebaseAnalytics::LogEvent(const std::string& name,
                                 const std::vector<Parameter>& parameters) {
  Launch().LogEvent(name, parameters);
}

void FirebaseRemoteConfig::SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                            Callback<> continuation) {
  Launch().SetDefaults(defaults, std::move(continuation));
}
void FirebaseRemoteConfig::FetchAsync(double cacheExpirationSeconds,
                                      Callback<LastFetchStatus> continuation) {
  Launch().Fetch(cacheExpirationSeconds, std::move(continuation));
}
void FirebaseRemoteConfig::ActivateAsync(Callback<bool> continuation) {
  Launch().Activate(std::move(continuation));
}
ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) {
  return Launch().GetValue(key);
}
void FirebaseMessaging::TokenReceived(Callback<std::string> listener) {
  Launch().AddTokenListener(std::move(listener));
}

// The library's conversion rules: whole decimal numbers for longs, decimal numbers for doubles,
// and the listed words (any case) for booleans; an unset value reads as 0 / 0.0 / false.
int64_t ConfigValue::LongValue() const {
  if (text_.empty()) return 0;
  // strtoll reports overflow through errno and does not reset it on success, so it is cleared
  // first. The end pointer catches the rest: "abc" leaves it at the start and "1.5" leaves it on
  // the dot, so both throw, while "12" returns 12.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text_.c_str(), &end, 10);
  if (errno != 0 || end == text_.c_str() || *end != '\0') {
    throw std::invalid_argument("Input string was not in a correct format: \"" + text_ + "\"");
  }
  return v;
}

double ConfigValue::DoubleValue() const {
  if (text_.empty()) return 0.0;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text_.c_str(), &end);
  if (errno != 0 || end == text_.c_str() || *end != '\0') {
    throw std::invalid_argument("Input string was not in a correct format: \"" + text_ + "\"");
  }
  return v;
}

bool ConfigValue::BooleanValue() const {
  const std::string t = Lower(text_);
  if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
  if (t.empty() || t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off") {
    return false;
  }
  throw std::invalid_argument("\"" + text_ + "\" is not a boolean");
}

}  // namespace firebase

// --- the stand-in

FirebaseStandIn::FirebaseStandIn(const World& world)
    : world_(world.Section<FirebaseWorld>()), remote_(world.Section<RemoteConfigWorld>()) {}

// The answer is posted to the OffMainThread slot, so the continuation must not assume it is on the
// main thread; the answer's record notes where it ran.
void FirebaseStandIn::CheckDependencies(Callback<firebase::DependencyStatus> continuation) {
  StandInRecord("analytics").Add("service", kService).Add("call", "CheckAndFixDependencies");
  const auto status = static_cast<firebase::DependencyStatus>(world_.dependencyStatus);
  Services::Current().Post(
      world_.dependencyDelay, continuation.target(),
      [continuation, status] {
        StandInRecord("analytics")
            .Add("service", kService)
            .Add("answer", "dependencies")
            .Add("status", firebase::ToString(status))
            .Add("mainThread", Services::Current().onMainThread());
        continuation(status);
      },
      DeliverySlot::OffMainThread);
}

// CheckEvent decides the event's fate: a dropped one is only counted and recorded with its reason,
// while an accepted one is stored with the parameters the check returned, which may differ from
// those passed in.
void FirebaseStandIn::LogEvent(const std::string& name, std::vector<Param> parameters) {
  firebase::CheckedEvent checked = firebase::CheckEvent(name, std::move(parameters));
  StandInRecord record("analytics");
  record.Add("service", kService).Add("name", name);
  if (checked.dropped) {
    ++dropped_;
    record.Add("dropped", checked.reason);
    return;
  }
  record.Add("params", checked.parameters);
  if (!checked.repairs.empty()) {
    std::vector<std::pair<std::string, std::string>> notes;
    for (const std::string& r : checked.repairs) notes.emplace_back("repaired", r);
    record.Add("repairs", notes);
  }
  // Comes last because it moves the parameters out of the check's result, which the record above
  // still reads.
  events_.push_back({name, std::move(checked.parameters)});
}

void FirebaseStandIn::SetDefaults(const std::map<std::string, std::string>& defaults,
                                  Callback<> continuation) {
  // Replaces the whole earlier set, so keys missing from a second call lose their default. Reads
  // see the new values at once; the delayed continuation only confirms them.
  defaults_ = defaults;
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& [k, v] : defaults)
    keys.emplace_back(k, std::to_string(v.size()) + " characters");
  StandInRecord("remote_config")
      .Add("service", kService)
      .Add("call", "SetDefaults")
      .Add("keys", keys);
  Services::Current().Post(world_.defaultsDelay, continuation.target(), [continuation] {
    StandInRecord("remote_config").Add("service", kService).Add("answer", "SetDefaults");
    continuation();
  });
}

// Tries the cases in order: cached, throttled, then the World's outcome. Say a fetch succeeded at
// second 100 and the next comes at second 150. With an expiration of 3600, 50 < 3600 answers
// Success from the cache; with 0, 50 < 0 is false but 50 < 43200 holds, so it answers Failure as
// throttled. An expiration of 43200 or more cannot reach the throttled case.
void FirebaseStandIn::Fetch(double cacheExpirationSeconds,
                            Callback<firebase::LastFetchStatus> continuation) {
  Services& services = Services::Current();
  const double now = services.now();
  StandInRecord("remote_config")
      .Add("service", kService)
      .Add("call", "Fetch")
      .Add("cacheExpiration", cacheExpirationSeconds);
  auto answer = [continuation](firebase::LastFetchStatus s, const char* how) {
    StandInRecord("remote_config")
        .Add("service", kService)
        .Add("answer", "Fetch")
        .Add("status", FetchStatusName(s))
        .Add("how", how);
    continuation(s);
  };
  if (lastFetch_ && now - *lastFetch_ < cacheExpirationSeconds) {
    services.Post(0.0, continuation.target(),
                  [answer] { answer(firebase::LastFetchStatus::Success, "cached"); });
    return;
  }
  if (lastFetch_ && now - *lastFetch_ < kMinimumFetchIntervalSeconds) {
    services.Post(0.0, continuation.target(),
                  [answer] { answer(firebase::LastFetchStatus::Failure, "throttled"); });
    return;
  }
  switch (remote_.fetch) {
    case RemoteConfigWorld::Fetch::Never:
      // No answer is posted here, so the continuation never runs.
      return;
    case RemoteConfigWorld::Fetch::Failure:
      services.Post(remote_.fetchDelay, continuation.target(),
                    [answer] { answer(firebase::LastFetchStatus::Failure, "server"); });
      return;
    case RemoteConfigWorld::Fetch::Success:
      services.Post(remote_.fetchDelay, continuation.target(), [this, answer] {
        // Connectivity is checked when the answer is due, not when the call is made, so being
        // offline at that moment fails the fetch.
        if (!Services::Current().online()) {
          answer(firebase::LastFetchStatus::Failure, "offline");
          return;
        }
        // Set only on success: a failed or offline fetch starts no throttle window, so a retry
        // after it is not held back.
        lastFetch_ = Services::Current().now();
        fetched_ = remote_.values;
        fetchedPending_ = true;
        answer(firebase::LastFetchStatus::Success, "server");
      });
      return;
  }
}

void FirebaseStandIn::Activate(Callback<bool> continuation) {
  StandInRecord("remote_config").Add("service", kService).Add("call", "Activate");
  Services::Current().Post(remote_.activateDelay, continuation.target(), [this, continuation] {
    // Compared before the copy, which would make the maps equal. A pending fetch with the same
    // values answers false yet is still consumed. The copy replaces the whole map, so a key no
    // longer served falls back to its default.
    const bool changed = fetchedPending_ && fetched_ != active_;
    if (fetchedPending_) active_ = fetched_;
    fetchedPending_ = false;
    StandInRecord("remote_config")
        .Add("service", kService)
        .Add("answer", "Activate")
        .Add("changed", changed);
    continuation(changed);
  });
}

// An activated value wins over a default, and a key in neither map yields empty text with the
// static source, which the typed reads turn into 0, 0.0 or false. Fetched values awaiting
// activation are not consulted.
firebase::ConfigValue FirebaseStandIn::GetValue(const std::string& key) {
  using Source = firebase::ConfigValue::ValueSource;
  firebase::ConfigValue value("", Source::StaticValue);
  if (auto it = active_.find(key); it != active_.end()) {
    value = firebase::ConfigValue(it->second, Source::RemoteValue);
  } else if (auto d = defaults_.find(key); d != defaults_.end()) {
    value = firebase::ConfigValue(d->second, Source::DefaultValue);
  }
  StandInRecord record("remote_config");
  record.Add("service", kService)
      .Add("call", "GetValue")
      .Add("key", key)
      .Add("source", SourceName(value.Source()));
  const std::string& text = value.StringValue();
  if (text.size() <= 100) {
    record.Add("value", text);
  } else {
    record.Add("length", static_cast<int64_t>(text.size()));
  }
  return value;
}

void FirebaseStandIn::AddTokenListener(Callback<std::string> listener) {
  StandInRecord("analytics").Add("service", kService).Add("call", "TokenReceived");
  if (tokenSent_) return;
  // Set at registration, not at delivery, so a second listener added during the delay schedules no
  // second token; only the first listener is told.
  tokenSent_ = true;
  const std::string token = world_.messagingToken;
  Services::Current().Post(world_.tokenDelay, listener.target(), [listener, token] {
    StandInRecord("analytics")
        .Add("service", kService)
        .Add("answer", "token")
        .Add("token", Masked(token));
    listener(token);
  });
}

}  // namespace platform
