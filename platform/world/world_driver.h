#pragma once

#include <cstddef>
#include <optional>

#include "engine/device/device_info.h"
#include "platform/world/world.h"

namespace engine {
class Engine;
}

namespace platform {

// Plays one World into one launch: the device and screen at launch, and the connection as the
// schedule says, frame by frame. A script can force the connection on or off; the forced state
// holds until the schedule's next step is reached.
//
// Frame point: Step() in the platform step, first in every frame. Begin() once, before the first
// scene loads.
class WorldDriver {
 public:
  explicit WorldDriver(World world) : world_(std::move(world)) {}

  // Sets the device information, screen and UI screen size and the connection at time 0.
  void Begin(engine::Engine& engine);
  // Takes the connectivity steps reached by the engine's unscaled time.
  void Step(engine::Engine& engine);
  // On: the scheduled reachability when it is a connection, else wifi. Off: no connection.
  void ForceConnectivity(engine::Engine& engine, bool on);

  const World& world() const { return world_; }
  engine::NetworkReachability reachability() const { return reachability_; }
  bool forced() const { return forced_; }

 private:
  void Apply(engine::Engine& engine, engine::NetworkReachability value, const char* source);

  World world_;
  std::size_t stepsTaken_ = 0;
  bool forced_ = false;
  engine::NetworkReachability reachability_ =
      engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace platform
