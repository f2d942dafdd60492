#include "platform/world/world_driver.h"

#include "engine/core/engine.h"
#include "engine/settings/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/core/services.h"
#include "platform/world/connectivity_stand_in.h"
#include "platform/world/device_stand_in.h"

namespace platform {

void WorldDriver::Begin(engine::Engine& engine) {
  Services& services = Services::Of(engine);
  services.Install(world_);
  const WorldDevice& d = world_->device;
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
  // Repeats the width and height set above and is the one place where the refresh rate reaches the
  // engine, so the three must be changed together.
  screen.currentResolution = {d.screen.width, d.screen.height, d.screen.refreshRate};
  engine.State<engine::UiSystem>().SetScreenSize(static_cast<float>(d.screen.width),
                                                 static_cast<float>(d.screen.height));
  // The connection steps first in every platform step: it is the first stand-in created.
  services.Get<ConnectivityStandIn>().Begin(engine);
  // Then the device's timeline (memory, battery, frame time, orientation, low-memory warnings).
  services.Get<DeviceStandIn>();
}

void WorldDriver::Step(engine::Engine& engine) {
  // What Services::Of() returns, looked up inline: this runs every frame.
  engine.State<Services>().Step(engine);
}

void WorldDriver::ForceConnectivity(engine::Engine& engine, bool on) {
  Services::Of(engine).Get<ConnectivityStandIn>().Force(engine, on);
}

// Takes no engine, so it answers for the one current on the calling thread, which need not be the
// one given to Begin. Without a current engine the answer is false.
bool WorldDriver::forced() const {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e != nullptr && Services::Of(*e).Get<ConnectivityStandIn>().forced();
}

}  // namespace platform
