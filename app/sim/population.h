#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/distribution.h"
#include "platform/ads/ad_network_world.h"
#include "platform/world/world_player.h"

namespace app::sim {

// The phone a player holds all along.
struct DeviceChoice {
  std::string model = "Google Pixel 7";
  int memory = 7680;      // MB
  int freeMemory = 3072;  // MB
  int width = 2400, height = 1080;
  float dpi = 420.0f;
};

// What one player is: drawn once from the population with the player's seed.
struct PlayerTraits {
  int index = 0;  // 0-based in the run
  uint64_t seed = 0;
  platform::WorldPlayer skill;
  int daysPlayed = 1;  // days from install on which the player may come back (day 0 included)
  double returnChance = 1.0;
  double notificationBoost = 0.0;
  std::string consent = "accept";  // accept, decline, error, noForm
  DeviceChoice device;
  std::string connectivity = "steady";  // steady, flaky, offline
  int utcOffsetMinutes = 60;
  int countryTier = 1;  // 1..3
};

// The population of a run: how the players' traits, habits and the services they meet are
// spread. Read from a JSON file (docs/sim.md); sections left out keep the default world's values.
class Population {
 public:
  enum Network { kAdMob = 0, kMax = 1 };
  static constexpr std::array<const char*, 2> kNetworkNames = {"admob", "max"};

  // Throws InputError "FILE:LINE:COLUMN: PLACE: expected ..." for bad input.
  static Population Parse(const std::string& text, const std::string& file);
  static Population Load(const std::filesystem::path& file);
  // The shipped content/population.json (embedded).
  static Population Default();

  int players = 300;
  int days = 7;
  double startUnixSeconds = 0.0;  // UTC midnight of the install day

  PlayerTraits Draw(uint64_t runSeed, int index) const;
  // The day's draws (per player, per day or per launch).
  int LaunchesOn(const PlayerTraits& p, int day) const;
  double LocalHour(const PlayerTraits& p, int day, int launch) const;
  double LaunchSeconds(const PlayerTraits& p, int day, int launch) const;

  // The services a launch meets: fill and load delay per network and format (drawn per
  // launch), revenue per impression by format and country tier, outages by day.
  struct FormatService {
    std::optional<Distribution> fill;
    std::optional<Distribution> loadDelay;
  };
  std::map<std::pair<int, platform::AdFormatKind>, FormatService> formats;
  std::map<platform::AdFormatKind, std::array<std::optional<Distribution>, 3>> revenue;
  std::vector<std::pair<int, int>> outages;  // (network, day)

  const std::string& text() const { return text_; }

 private:
  std::map<std::string, Distribution> traits_;
  std::string text_;
};

}  // namespace app::sim
