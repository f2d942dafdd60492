#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The three star slots of the level-complete screen. The screen's own animation calls
// PlayStar1..3, so the number of stars shown is fixed by that animation.
class StarController : public engine::Component {
 public:
  static constexpr const char* kStarState = "StarAnim";

  int32_t levelNumber = 0;     // 0-based index of the level being played
  float levelBestTime = 0.0f;  // the level's time limit
  engine::Handle<engine::GameObject> LevelCompleteStarUI;  // children 0..2: the star slots

  // Hides the three star images and reads the level's time limit.
  void Start() override;

  void PlayStar1();
  void PlayStar2();
  void PlayStar3();
  // Stars are not kept.
  void SaveStars();

 private:
  // The star image of slot `slot` (the slot's first child), or null.
  engine::GameObject* StarImage(std::size_t slot) const;
  void PlayStar(std::size_t slot);
};

}  // namespace game
