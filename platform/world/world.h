#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "platform/world/connectivity_schedule.h"
#include "platform/world/world_device.h"
#include "platform/world/world_player.h"
#include "platform/world/world_section.h"

namespace platform {

// The file a World was read from. Not part of what a World is: two worlds with the same keys
// compare equal whichever file they came from.
struct WorldOrigin {
  std::string file = "built-in";
  bool operator==(const WorldOrigin&) const { return true; }
  bool operator==(std::string_view text) const { return file == text; }
  friend std::ostream& operator<<(std::ostream& out, const WorldOrigin& o) { return out << o.file; }
};

// The simulated outside world of one launch: the device, its connection over time, the
// wall-clock start and one section per outside service, each registered, read, defaulted and
// documented by its vendor's folder (Section<T>() finds it). Read from a JSON data file (see
// docs/world.md); keys left out keep the values of the default world. Bad files raise DataError
// naming the file and place.
struct World {
  WorldDevice device;
  ConnectivitySchedule connectivity;
  WorldPlayer player;
  double startUnixSeconds = 1800005400.0;  // 2027-01-15T09:30:00Z
  int utcOffsetMinutes = 60;
  // The outside services' sections, one of every registered kind.
  WorldSections sections;
  // Days of wall-clock time from one launch's start to the next one's (`onslaught play
  // --launches N`); 0: every launch starts at the same instant.
  double daysBetweenLaunches = 0.0;
  WorldOrigin origin;

  static World Load(const std::filesystem::path& file);
  static World Parse(std::string_view text, const std::string& fileName);
  // The embedded content/world.json.
  static const World& Default();

  // The section of type T (as its vendor's folder registered it).
  template <class T>
  const T& Section() const {
    return sections.Get<T>();
  }
  template <class T>
  T& Section() {
    return sections.Get<T>();
  }

  engine::Clock Clock() const { return engine::Clock(startUnixSeconds, utcOffsetMinutes); }

  bool operator==(const World&) const = default;

 private:
  // Applies the keys of a world file over `base`.
  static World Overlay(World base, std::string_view text, const std::string& fileName);
};

}  // namespace platform
