#pragma once

#include <cstddef>

#include "platform/core/stand_in.h"
#include "platform/world/device_timeline.h"

namespace platform {

// Plays the World's device timeline into the engine: free memory, managed heap, battery level
// and charging state (DeviceInfo), the frame time, the screen orientation, and low-memory
// warnings (DeviceInfo::RaiseLowMemory). Traces each step reached as a `device` record.
class DeviceStandIn : public StandIn {
 public:
  explicit DeviceStandIn(const World& world);
  void Step(engine::Engine& engine) override;
  // Without a timeline there is nothing to step.
  bool Steps() const override { return !timeline_.steps.empty(); }

 private:
  DeviceTimeline timeline_;
  std::size_t next_ = 0;
};

}  // namespace platform
