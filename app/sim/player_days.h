#pragma once

#include "app/sim/sim_setup.h"
#include "app/sim/tables.h"

namespace app::sim {

// Seconds a closing app keeps running after the player leaves it (it loses focus first).
inline constexpr double kLeaveSeconds = 2.0;

// Plays one player's days under one variant: one in-memory preferences store and one phone
// (its scheduled notifications carry from launch to launch) for all of them, a World per launch
// from the player's traits, and real launches of the game and SDK with the story player making
// the choices. Returns the player's rows of every table, in launch order.
Rows PlayPlayer(const SimSetup& setup, int variant, int player);

// The quality adjuster's band for a device's free memory: Poor, Low, Medium, High, UltraHigh.
const char* RatingBand(int freeMemoryMb);

}  // namespace app::sim
