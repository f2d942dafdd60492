#pragma once

#include <memory>

#include "engine/device/device_info.h"
#include "platform/world/world.h"

namespace engine {
class Engine;
}

namespace platform {

// Plays one World into one launch: installs it as the launch's outside world (platform::Services),
// sets the device and screen at launch, and runs the platform step every frame (the connection
// as the schedule says, then every stand-in's due answers).
//
// Frame point: Step() in the platform step, first in every frame. Begin() once, before the first
// scene loads.
class WorldDriver {
 public:
  explicit WorldDriver(World world) : world_(std::make_shared<const World>(std::move(world))) {}

  // Installs the world, sets the device information, screen and UI screen size and the
  // connection at time 0.
  void Begin(engine::Engine& engine);
  void Step(engine::Engine& engine);
  // On: the scheduled reachability when it is a connection, else wifi. Off: no connection.
  void ForceConnectivity(engine::Engine& engine, bool on);

  const World& world() const { return *world_; }
  // Whether a script forced the current launch's connection (the engine current on this thread).
  bool forced() const;

 private:
  std::shared_ptr<const World> world_;  // shared with the launch's Services
};

}  // namespace platform
