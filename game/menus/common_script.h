#pragma once

namespace game {

// The two store links shared by the main menu and the gameplay screens. Callers make a fresh
// one for each use; it keeps no state. The addresses come from the content (StorePages).
class CommonScript {
 public:
  static constexpr const char* kRateUsKey = "RateUs";

  // Opens the game's store page, then stores "RateUs" = 1.
  void RateUs();
  // Opens the developer's store page.
  void MoreApps();
};

}  // namespace game
