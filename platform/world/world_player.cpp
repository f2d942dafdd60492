/*
 * Reads the player's habits over the values already in the struct, refusing unknown keys and
 * numbers out of range. Absent keys leave their field alone, so a file can change a single habit.
 */
#include "platform/world/world_player.h"

namespace platform {

void ReadWorldPlayer(const JsonReader& r, const JsonReader::Json& j, const std::string& place,
                     WorldPlayer& player) {
  r.ExpectObject(j, place,
                 {"watchesVideos", "pauses", "rates", "reactionSeconds", "pauseSeconds",
                  "aimErrorDegrees", "maxOffersPerLevel", "openWorldMinutes"});
  // For probabilities: 0 and 1 are both accepted as the ends of the range.
  auto chance = [&](const char* key, double& out) {
    if (j.contains(key)) out = r.Number(j[key], JsonReader::Key(place, key), 0.0, 1.0);
  };
  // Reads any number from 0 up to the given limit and converts nothing, which is why it also
  // serves degrees and minutes: an openWorldMinutes of 2.0 is stored as 2.0, not as 120.
  auto seconds = [&](const char* key, double& out, double max) {
    if (j.contains(key)) out = r.Number(j[key], JsonReader::Key(place, key), 0.0, max);
  };
  chance("watchesVideos", player.watchesVideos);
  chance("pauses", player.pauses);
  chance("rates", player.rates);
  seconds("reactionSeconds", player.reactionSeconds, 60.0);
  seconds("pauseSeconds", player.pauseSeconds, 600.0);
  seconds("aimErrorDegrees", player.aimErrorDegrees, 90.0);
  if (j.contains("maxOffersPerLevel")) {
    player.maxOffersPerLevel =
        r.Integer(j["maxOffersPerLevel"], JsonReader::Key(place, "maxOffersPerLevel"), 0, 1000);
  }
  seconds("openWorldMinutes", player.openWorldMinutes, 60.0);
}

}  // namespace platform
