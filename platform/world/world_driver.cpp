#include "platform/world/world_driver.h"

#include "engine/core/engine.h"
#include "engine/settings/screen.h"
#include "engine/ui/ui_system.h"

namespace platform {

void WorldDriver::Begin(engine::Engine& engine) {
  const WorldDevice& d = world_.device;
  auto& info = engine.State<engine::DeviceInfo>();
  info.platform = d.platform;
  info.deviceModel = d.model;
  info.operatingSystem = d.operatingSystem;
  info.deviceUniqueIdentifier = d.uniqueIdentifier;
  info.systemMemorySize = d.systemMemorySize;
  info.freeMemory = d.freeMemory;
  info.graphicsMemorySize = d.graphicsMemorySize;
  info.processorCount = d.processorCount;
  info.batteryLevel = d.batteryLevel;
  info.batteryStatus = d.batteryStatus;

  auto& screen = engine.State<engine::Screen>();
  screen.width = d.screen.width;
  screen.height = d.screen.height;
  screen.dpi = d.screen.dpi;
  screen.orientation = d.orientation;
  screen.currentResolution = {d.screen.width, d.screen.height, d.screen.refreshRate};
  engine.State<engine::UiSystem>().SetScreenSize(static_cast<float>(d.screen.width),
                                                 static_cast<float>(d.screen.height));

  stepsTaken_ = world_.connectivity.StepsReached(engine.time().unscaledTime);
  forced_ = false;
  reachability_ = world_.connectivity.At(engine.time().unscaledTime);
  info.internetReachability = reachability_;
}

void WorldDriver::Step(engine::Engine& engine) {
  const double now = engine.time().unscaledTime;
  const std::size_t reached = world_.connectivity.StepsReached(now);
  if (reached == stepsTaken_) {
    engine.State<engine::DeviceInfo>().internetReachability = reachability_;
    return;
  }
  stepsTaken_ = reached;
  forced_ = false;
  Apply(engine, world_.connectivity.At(now), "world");
}

void WorldDriver::ForceConnectivity(engine::Engine& engine, bool on) {
  using engine::NetworkReachability;
  forced_ = true;
  NetworkReachability value = NetworkReachability::NotReachable;
  if (on) {
    value = world_.connectivity.At(engine.time().unscaledTime);
    if (value == NetworkReachability::NotReachable) {
      value = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  Apply(engine, value, "script");
}

void WorldDriver::Apply(engine::Engine& engine, engine::NetworkReachability value,
                        const char* source) {
  if (value == reachability_) return;
  reachability_ = value;
  engine.State<engine::DeviceInfo>().internetReachability = value;
  if (engine.trace().enabled()) {
    engine.trace().Record("connectivity",
                          {{"reachability", ReachabilityName(value)}, {"source", source}});
  }
}

}  // namespace platform
