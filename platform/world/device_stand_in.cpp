/*
 * Plays the scripted device steps into the engine, once per frame. The cursor next_ only moves
 * forward, so a step is applied once, and the steps that share a frame are applied in list order,
 * each with its own trace record. Fields a step leaves empty are not touched, so earlier values
 * stay in force.
 */
#include "platform/world/device_stand_in.h"

#include "engine/core/engine.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

DeviceStandIn::DeviceStandIn(const World& world) : timeline_(world.Section<DeviceTimeline>()) {}

void DeviceStandIn::Step(engine::Engine& engine) {
  const double now = engine.time().unscaledTime;
  // Most frames reach no step.
  if (next_ >= timeline_.steps.size() || timeline_.steps[next_].at > now) return;
  auto& info = engine.State<engine::DeviceInfo>();
  while (next_ < timeline_.steps.size() && timeline_.steps[next_].at <= now) {
    const DeviceTimeline::Step& s = timeline_.steps[next_++];
    StandInRecord record("device");
    if (s.freeMemory) {
      info.freeMemory = *s.freeMemory;
      record.Add("freeMemory", *s.freeMemory);
    }
    if (s.managedHeap) {
      // Widened to 64 bits before multiplying: 4096 MB is 4294967296 bytes, more than a 32-bit int
      // holds.
      info.managedHeapBytes = static_cast<int64_t>(*s.managedHeap) * 1048576;
      record.Add("managedHeap", *s.managedHeap);
    }
    if (s.batteryLevel) {
      info.batteryLevel = *s.batteryLevel;
      record.Add("batteryLevel", static_cast<double>(*s.batteryLevel));
    }
    if (s.batteryStatus) {
      info.batteryStatus = *s.batteryStatus;
      record.Add("batteryStatus", engine::ToString(*s.batteryStatus));
    }
    if (s.frameTime) {
      engine.SetFrameTime(*s.frameTime);
      record.Add("frameTime", *s.frameTime);
    }
    if (s.orientation) {
      engine.State<engine::Screen>().orientation = *s.orientation;
      record.Add("orientation", engine::ToString(*s.orientation));
    }
    if (s.lowMemoryWarning) record.Add("lowMemoryWarning", true);
    record.Write();
    // Raised last, so that whatever reacts to the warning finds this step's memory figures already
    // in place and its record already written.
    if (s.lowMemoryWarning) info.RaiseLowMemory();
  }
}

}  // namespace platform
