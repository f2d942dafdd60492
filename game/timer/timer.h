#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/common/sibling_component.h"

namespace game {

// The level countdown on the HUD (its first child carries the countdown text). When the time is
// up it asks the screens for the time offer; at level completion it shows the completion time
// on the level-complete screen and keeps the level's best time. All times are game time since
// the gameplay scene was loaded.
class Timer : public engine::Component {
 public:
  static constexpr const char* kBestTimeKeyPrefix = "levelTimeValue";
  static constexpr int32_t kCompletionAllowance = 5;  // the completion time shown is this less

  engine::Handle<engine::GameObject> LevelCompleteTimer;  // first child: the completion time text
  int32_t _timeMinutes = 0;
  int32_t _timeSeconds = 0;
  float LevelTime = 100.0f;  // scene time at which the countdown reaches 0
  bool TimesUp = false;

  // LevelTime = the level's time limit (LevelsController.levelTime, by the navigator's level);
  // a level without an entry keeps 100.
  void Start() override;
  // The countdown: shows the remaining time and, the first time it reaches 0, asks for the time
  // offer.
  void OnGUI() override;

  // Writes `_time` seconds into `timeText` as minutes ":" seconds, neither zero-filled, both
  // truncated toward zero (-3 reads 0:-3). A null text only updates the fields.
  void SetTime(engine::Text* timeText, int32_t _time);
  // Shows the remaining time less five seconds on the level-complete screen and stores it under
  // "levelTimeValue" + level when it beats the stored best.
  void SetLevelCompleteTime();

 private:
  int32_t Remaining() const;
  engine::Text* CountdownText();

  // The countdown is shown every GUI step but changes once a second: the text is formatted
  // again only for a new time.
  std::string formattedText_;
  int32_t formattedTime_ = 0;
  bool formatted_ = false;
  // The countdown text (FirstChildText of this object), looked up again only after the
  // engine's structure moved.
  StructureKept<engine::Text> countdownText_;
};

}  // namespace game
