#pragma once

namespace game {

// The open-world unlock: once all ten story levels are unlocked, "hasOpenWorldMode" is stored
// as 1 and stays so.
struct OpenWorld {
  static constexpr const char* kLevelsUnlockedKey = "LevelsUnlocked";
  static constexpr const char* kHasOpenWorldModeKey = "hasOpenWorldMode";
  static constexpr int kAllLevels = 10;
};

}  // namespace game
