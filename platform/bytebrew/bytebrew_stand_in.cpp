/*
 * Simulates the ByteBrew client. Static calls forward to the ByteBrewStandIn of the current
 * Services, which traces them as "analytics" or "remote_config" records and stores custom,
 * progression and ad events in one list. Initialisation and the remote configuration refresh
 * finish later, through callbacks posted with delays taken from the world. The two are
 * independent, and events are accepted whether or not initialisation has finished.
 */
#include "platform/bytebrew/bytebrew_stand_in.h"

#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

namespace {

constexpr const char* kService = "ByteBrew";

ByteBrewStandIn& Launch() {
  return Services::Current().Get<ByteBrewStandIn>();
}

const char* ProgressionName(ByteBrew::ByteBrewProgressionTypes t) {
  switch (t) {
    case ByteBrew::ByteBrewProgressionTypes::Started:
      return "Started";
    case ByteBrew::ByteBrewProgressionTypes::Completed:
      return "Completed";
    case ByteBrew::ByteBrewProgressionTypes::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "Unknown";
}

const char* AdTypeName(ByteBrew::ByteBrewAdTypes t) {
  switch (t) {
    case ByteBrew::ByteBrewAdTypes::Interstitial:
      return "Interstitial";
    case ByteBrew::ByteBrewAdTypes::Reward:
      return "Reward";
    case ByteBrew::ByteBrewAdTypes::Banner:
      return "Banner";
  }
  return "Unknown";
}

// Turns name and value pairs into string Params for the trace, keeping their order and any
// repeated names.
std::vector<Param> TextParams(const ByteBrew::Parameters& parameters) {
  std::vector<Param> out;
  for (const auto& [k, v] : parameters) out.push_back(Param::String(k, v));
  return out;
}

}  // namespace

// --- the client calls: the launch's stand-in answers them

void ByteBrew::InitializeByteBrew() {
  Launch().Initialize();
}
bool ByteBrew::IsByteBrewInitialized() {
  return Launch().initialized();
}
void ByteBrew::NewCustomEvent(const std::string& eventName) {
  Launch().CustomEvent(eventName, {});
}
void ByteBrew::NewCustomEvent(const std::string& eventName, const Parameters& parameters) {
  Launch().CustomEvent(eventName, parameters);
}
void ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                   const std::string& stage) {
  Launch().ProgressionEvent(type, environment, stage);
}
void ByteBrew::TrackAdEvent(ByteBrewAdTypes type, const std::string& location) {
  Launch().AdEvent(type, location);
}
void ByteBrew::RemoteConfigsUpdated(Callback<> completion) {
  Launch().RefreshRemoteConfig(std::move(completion));
}

// --- the stand-in

ByteBrewStandIn::ByteBrewStandIn(const World& world) : world_(world.Section<ByteBrewWorld>()) {}

void ByteBrewStandIn::Initialize() {
  // The count and time are updated ahead of the guard below, so they cover repeated calls as well
  // as the one that starts the work.
  ++initializeCalls_;
  Services& services = Services::Current();
  lastInitializeTime_ = services.now();
  StandInRecord("analytics")
      .Add("service", kService)
      .Add("name", "InitializeByteBrew")
      .Add("params", std::vector<Param>{});
  // Lets only one initialisation be queued: calls made while it is pending or after it is done
  // stop here. If the world says it does not initialise, both flags stay false and each call ends
  // at this point.
  if (initializing_ || initialized_ || !world_.initialises) return;
  initializing_ = true;
  services.Post(world_.initDelay, {}, [this] {
    initializing_ = false;
    initialized_ = true;
    StandInRecord("analytics").Add("service", kService).Add("answer", "initialised");
  });
}

void ByteBrewStandIn::CustomEvent(const std::string& name, const ByteBrew::Parameters& parameters) {
  events_.push_back({name, parameters});
  StandInRecord("analytics")
      .Add("service", kService)
      .Add("name", name)
      .Add("params", TextParams(parameters));
}

void ByteBrewStandIn::ProgressionEvent(ByteBrew::ByteBrewProgressionTypes type,
                                       const std::string& environment, const std::string& stage) {
  // The typed arguments are flattened into text pairs so that they fit the same event list as
  // custom events. Completed, "world1" and "3" become type=Completed, environment=world1, stage=3.
  const ByteBrew::Parameters p = {
      {"type", ProgressionName(type)}, {"environment", environment}, {"stage", stage}};
  events_.push_back({"ProgressionEvent", p});
  StandInRecord("analytics")
      .Add("service", kService)
      .Add("name", "ProgressionEvent")
      .Add("params", TextParams(p));
}

void ByteBrewStandIn::AdEvent(ByteBrew::ByteBrewAdTypes type, const std::string& location) {
  const ByteBrew::Parameters p = {{"type", AdTypeName(type)}, {"location", location}};
  // Stored under the fixed name "AdEvent", so a custom event given that name would be told apart
  // only by its parameters.
  events_.push_back({"AdEvent", p});
  StandInRecord("analytics")
      .Add("service", kService)
      .Add("name", "AdEvent")
      .Add("params", TextParams(p));
}

void ByteBrewStandIn::RefreshRemoteConfig(Callback<> completion) {
  StandInRecord("remote_config").Add("service", kService).Add("call", "refresh");
  // Each refresh posts its own answer, so two calls lead to two completions. The completion is
  // captured by value because the parameter is gone once this method returns.
  Services::Current().Post(world_.remoteConfigDelay, completion.target(), [completion] {
    // Traced before the completion runs, so the answer stands ahead of anything the completion
    // records.
    StandInRecord("remote_config").Add("service", kService).Add("answer", "refreshed");
    completion();
  });
}

}  // namespace platform
