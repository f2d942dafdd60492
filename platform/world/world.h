#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "platform/world/connectivity_schedule.h"
#include "platform/world/world_device.h"
#include "platform/world/world_player.h"

namespace platform {

// The simulated outside world of one launch: the device, its connection over time and the
// wall-clock start. Read from a JSON data file (see docs/world.md); keys left out keep the
// values of the default world. Bad files raise DataError naming the file and place.
class World {
 public:
  WorldDevice device;
  ConnectivitySchedule connectivity;
  WorldPlayer player;
  double startUnixSeconds = 1800005400.0;  // 2027-01-15T09:30:00Z
  int utcOffsetMinutes = 60;
  std::string origin = "built-in";  // the file it was read from

  static World Load(const std::filesystem::path& file);
  static World Parse(std::string_view text, const std::string& fileName);
  // The embedded content/world.json.
  static const World& Default();

  engine::Clock Clock() const { return engine::Clock(startUnixSeconds, utcOffsetMinutes); }

  bool operator==(const World& other) const {
    return device == other.device && connectivity == other.connectivity && player == other.player &&
           startUnixSeconds == other.startUnixSeconds && utcOffsetMinutes == other.utcOffsetMinutes;
  }

 private:
  // Applies the keys of a world file over `base`.
  static World Overlay(World base, std::string_view text, const std::string& fileName);
};

}  // namespace platform
