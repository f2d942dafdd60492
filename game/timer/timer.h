#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

// The level countdown on the HUD. At level completion it shows the completion time on the
// level-complete screen and keeps the level's best time.
class Timer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> LevelCompleteTimer;  // first child: the completion time text
  int32_t _timeMinutes = 0;
  int32_t _timeSeconds = 0;
  float LevelTime = 100.0f;  // scene time at which the countdown reaches 0
  bool TimesUp = false;

  // Writes `_time` seconds into `timeText` as minutes ":" seconds, neither zero-filled, both
  // truncated toward zero (-3 reads 0:-3). A null text only updates the fields.
  void SetTime(engine::Text* timeText, int32_t _time);
  // Shows the remaining time less five seconds on the level-complete screen and stores it under
  // "levelTimeValue" + level when it beats the stored best.
  void SetLevelCompleteTime();
};

}  // namespace game
