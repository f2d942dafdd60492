/*
 * Turns the JSON array of device steps into the ordered list that DeviceStandIn plays. The section
 * registers itself during static initialisation and is later read with the other registered
 * sections while a world file is parsed. Each array element becomes one step, checked for known
 * keys, value ranges and time order before it is added.
 */
#include "platform/world/device_timeline.h"

#include <array>

#include "engine/core/engine.h"
#include "platform/world/world_section.h"

namespace platform {

namespace {

// The phone's timeline is a section like a vendor's, read in its place among them.
const WorldSectionRegistration<DeviceTimeline> kDeviceTimelineSection("deviceTimeline", 90);

// Entry i is the spelling of the enumerator whose value is i, so the enum must run from 0 to N-1
// without gaps. N is given by hand and has to follow the enum when it grows.
template <class E, std::size_t N>
std::array<std::string_view, N> Names() {
  std::array<std::string_view, N> names;
  for (std::size_t i = 0; i < N; ++i) names[i] = engine::ToString(static_cast<E>(i));
  return names;
}

}  // namespace

void DeviceTimeline::Read(const JsonReader& reader, const JsonReader::Json& section,
                          const std::string& place) {
  reader.ExpectArray(section, place);
  constexpr int kMaxMemory = 1 << 24;  // MB
  // A file's timeline replaces the one inherited from the default world instead of adding to it;
  // an empty array therefore removes every step.
  steps.clear();
  for (std::size_t i = 0; i < section.size(); ++i) {
    const SectionReader r(reader, section[i], JsonReader::Index(place, i),
                          {"at", "freeMemory", "managedHeap", "batteryLevel", "batteryStatus",
                           "frameTime", "orientation", "lowMemoryWarning"});
    if (!r.Has("at")) reader.Fail(JsonReader::Index(place, i), "a step needs \"at\" (seconds)");
    Step s;
    r.Seconds("at", s.at);
    // Equal times are accepted: steps at 2.0 and 2.0 both stay and apply in file order. A falling
    // time is refused because playback stops at the first step still in the future and would hold
    // back an earlier one behind it.
    if (!steps.empty() && s.at < steps.back().at) {
      reader.Fail(r.Place("at"), "earlier than the step before; steps go in time order");
    }
    int memory = 0;
    // Has() keeps an absent key apart from a zero: "freeMemory": 0 sets the memory to 0, while
    // leaving the key out keeps the optional empty and the device unchanged.
    if (r.Has("freeMemory")) {
      r.Read("freeMemory", memory, 0, kMaxMemory);
      s.freeMemory = memory;
    }
    if (r.Has("managedHeap")) {
      r.Read("managedHeap", memory, 0, kMaxMemory);
      s.managedHeap = memory;
    }
    double number = 0.0;
    if (r.Has("batteryLevel")) {
      r.Read("batteryLevel", number, 0.0, 1.0);
      s.batteryLevel = static_cast<float>(number);
    }
    if (r.Has("frameTime")) {
      r.Read("frameTime", number, engine::EngineConfig::kMinFrameTime,
             engine::EngineConfig::kMaxFrameTime);
      s.frameTime = number;
    }
    if (r.Has("batteryStatus")) {
      engine::BatteryStatus status{};
      r.Choice("batteryStatus", status, Names<engine::BatteryStatus, 5>());
      s.batteryStatus = status;
    }
    if (r.Has("orientation")) {
      engine::ScreenOrientation o{};
      r.Choice("orientation", o, Names<engine::ScreenOrientation, 5>());
      s.orientation = o;
    }
    r.Read("lowMemoryWarning", s.lowMemoryWarning);
    steps.push_back(s);
  }
}

}  // namespace platform
