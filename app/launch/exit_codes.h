#pragma once

namespace app {

// Exit codes of the `onslaught` command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;      // an unexpected failure inside the program
inline constexpr int kExitBadInput = 2;     // a bad option, file or store
inline constexpr int kExitNoGoal = 3;       // a launch ended before any --until condition held
inline constexpr int kExitLostWrites = 4;   // writes to the preferences store failed: not saved
inline constexpr int kExitTraceFailed = 5;  // the trace file could not be written in full

}  // namespace app
