/*
 * Copies the scheduled or forced connection into the engine's DeviceInfo. Begin sets the starting
 * state, Step moves on as unscaled time reaches further steps, and Force overrides the value until
 * then. Changes made by Step and Force go through Apply, which records them with their source,
 * while Begin writes its value without a record.
 */
#include "platform/world/connectivity_stand_in.h"

#include "engine/core/engine.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

ConnectivityStandIn::ConnectivityStandIn(const World& world) : schedule_(world.connectivity) {}

void ConnectivityStandIn::Begin(engine::Engine& engine) {
  stepsTaken_ = schedule_.StepsReached(engine.time().unscaledTime);
  forced_ = false;
  reachability_ = schedule_.At(engine.time().unscaledTime);
  engine.State<engine::DeviceInfo>().internetReachability = reachability_;
}

void ConnectivityStandIn::Step(engine::Engine& engine) {
  const double now = engine.time().unscaledTime;
  // Time only moves on, so no step is newly reached before the next one's time.
  if (!schedule_.Reached(stepsTaken_, now)) {
    // Written even when nothing changed, so a value set elsewhere since the last frame is
    // replaced.
    InfoOf(engine).internetReachability = reachability_;
    return;
  }
  const std::size_t reached = schedule_.StepsReached(now);
  if (reached == stepsTaken_) {
    engine.State<engine::DeviceInfo>().internetReachability = reachability_;
    return;
  }
  // Several steps may pass in one frame: with steps at 1.0 and 1.2 and a clock going from 0.9 to
  // 1.5, the count jumps by two and just the second is applied.
  stepsTaken_ = reached;
  forced_ = false;
  Apply(engine, schedule_.At(now), "world");
}

engine::DeviceInfo& ConnectivityStandIn::InfoOf(engine::Engine& engine) {
  // The pointer is looked up again when a different engine is passed.
  if (&engine != infoEngine_) {
    infoEngine_ = &engine;
    info_ = &engine.State<engine::DeviceInfo>();
  }
  return *info_;
}

void ConnectivityStandIn::Force(engine::Engine& engine, bool on) {
  using engine::NetworkReachability;
  forced_ = true;
  NetworkReachability value = NetworkReachability::NotReachable;
  if (on) {
    value = schedule_.At(engine.time().unscaledTime);
    if (value == NetworkReachability::NotReachable) {
      value = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  Apply(engine, value, "script");
}

void ConnectivityStandIn::Apply(engine::Engine& engine, engine::NetworkReachability value,
                                const char* source) {
  // An unchanged value leaves no record, for example when a connection forced off meets a
  // scheduled "none"; the caller has cleared forced_ by then.
  if (value == reachability_) return;
  reachability_ = value;
  engine.State<engine::DeviceInfo>().internetReachability = value;
  StandInRecord("connectivity").Add("reachability", ReachabilityName(value)).Add("source", source);
}

}  // namespace platform
