#pragma once

#include <cstddef>

#include "engine/device/device_info.h"
#include "platform/core/stand_in.h"
#include "platform/world/connectivity_schedule.h"

namespace engine {
class Engine;
}

namespace platform {

// Plays the World's connectivity schedule into the engine's DeviceInfo, frame by frame. A
// script can force the connection on or off; the forced state holds until the schedule's next
// step is reached. Traces each change as a `connectivity` record.
class ConnectivityStandIn : public StandIn {
 public:
  explicit ConnectivityStandIn(const World& world);

  // The connection at time 0, before the first scene loads.
  void Begin(engine::Engine& engine);
  void Step(engine::Engine& engine) override;
  // On: the scheduled reachability when it is a connection, else wifi. Off: no connection.
  void Force(engine::Engine& engine, bool on);

  engine::NetworkReachability reachability() const { return reachability_; }
  bool forced() const { return forced_; }

 private:
  void Apply(engine::Engine& engine, engine::NetworkReachability value, const char* source);
  // The engine's device information, looked up once per engine: it is written every frame.
  engine::DeviceInfo& InfoOf(engine::Engine& engine);

  ConnectivitySchedule schedule_;
  std::size_t stepsTaken_ = 0;
  bool forced_ = false;
  engine::NetworkReachability reachability_ =
      engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // Not owning: the engine's state, which outlives this stand-in (it lives in the same state).
  const engine::Engine* infoEngine_ = nullptr;
  engine::DeviceInfo* info_ = nullptr;
};

}  // namespace platform
