#pragma once

#include <string>

#include "platform/core/json_reader.h"

namespace platform {

// The player's habits, as the autopilot plays them: how often an offered video is taken, how
// often a level is paused, how often the rate-us screen is answered with a rating, and how long
// the player takes to react, how well it aims, how many offers it takes before giving a level
// up and how long it roams the open world.
struct WorldPlayer {
  double watchesVideos = 0.5;     // chance of taking an offered rewarded video
  double pauses = 0.25;           // chance of pausing a level once
  double rates = 0.3;             // chance of rating when asked
  double reactionSeconds = 1.0;   // from a screen appearing to pressing its button
  double pauseSeconds = 3.0;      // how long a pause lasts (real time)
  double aimErrorDegrees = 0.3;   // largest miss of the aim, either side of the target
  int maxOffersPerLevel = 3;      // offers taken in one level before the player gives it up
  double openWorldMinutes = 2.0;  // a visit to the open world (game time); 0: no visit

  bool operator==(const WorldPlayer&) const = default;
};

// Reads the world file's "player" section over `player`; wrong shapes raise DataError naming
// the file and the key.
void ReadWorldPlayer(const JsonReader& r, const JsonReader::Json& j, const std::string& place,
                     WorldPlayer& player);

}  // namespace platform
