/*
 * Derives the countdown afresh from LevelTime and the scene clock at each GUI step, so moving
 * LevelTime is all it takes to extend a level. TimesUp limits the offer to one per deadline;
 * LevelsUIManager::GetReward clears it when it grants more time. The HUD and the level-complete
 * screen share SetTime and its cached string.
 */
#include "game/timer/timer.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"
#include "game/common/prefs_value.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/scene/scene_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

namespace {

engine::Text* FirstChildText(const engine::GameObject* object) {
  if (object == nullptr || object->childCount() == 0) return nullptr;
  return object->child(0).GetComponent<engine::Text>();
}

// Without a navigator the level is 0, which gives Start an index of -1 and so keeps the default
// limit.
int NavigatorLevel() {
  const auto& navigator = SceneController::instance();
  return navigator ? navigator->currentLevel : 0;
}

}  // namespace

void Timer::Start() {
  const auto& game = GameController::instance();
  if (!game || !game->m_levelController) return;
  const std::vector<float>& limits = game->m_levelController->levelTime;
  const int index = NavigatorLevel() - 1;
  if (index >= 0 && index < static_cast<int>(limits.size())) {
    LevelTime = limits[static_cast<std::size_t>(index)];
  }
}

// LevelTime is a 32-bit float: a deadline set to "now + 75" lands a few microseconds off the
// scene clock. Remaining times within kWholeSecondSlack of a whole second count as that second.
int32_t Timer::Remaining() const {
  constexpr double kWholeSecondSlack = 1e-4;
  const double d = static_cast<double>(LevelTime) - engine().time().timeSinceLevelLoad;
  // The cast drops the fraction toward zero, so the slack is added away from zero: 29.99999
  // becomes 30.00009 and reads 30, while 29.5 still reads 29.
  return static_cast<int32_t>(d + (d >= 0.0 ? kWholeSecondSlack : -kWholeSecondSlack));
}

engine::Text* Timer::CountdownText() {
  return countdownText_.Get(engine(), [this] { return FirstChildText(&gameObject()); });
}

void Timer::OnGUI() {
  const int32_t remaining = Remaining();
  SetTime(CountdownText(), remaining);
  if (remaining <= 0 && !TimesUp) {
    // Set before the call, so later GUI steps don't ask again.
    TimesUp = true;
    if (const auto& ui = LevelsUIManager::instance()) ui->ShowTimeRewardedVideoScreen();
  }
}

void Timer::SetTime(engine::Text* timeText, int32_t _time) {
  _timeSeconds = _time % 60;
  _timeMinutes = _time / 60;
  if (timeText == nullptr) return;
  // The flag is needed because formattedTime_ starts at 0, which is also a valid time. The cache
  // depends on the time alone, so it serves either text object.
  if (!formatted_ || _time != formattedTime_) {
    formattedText_ = std::to_string(_timeMinutes) + ":" + std::to_string(_timeSeconds);
    formattedTime_ = _time;
    formatted_ = true;
  }
  timeText->SetText(formattedText_);
}

void Timer::SetLevelCompleteTime() {
  // Can go below zero: with 3 s left the result is -2.
  const int32_t t = Remaining() - kCompletionAllowance;
  SetTime(FirstChildText(LevelCompleteTimer.Get()), t);
  const std::string key = kBestTimeKeyPrefix + std::to_string(NavigatorLevel());
  // The value is time left, so larger is better. With 0 as the fallback, a result of 0 or less is
  // not stored for a level that has no entry yet.
  if (ReadIntPref(key, 0) < t) engine().prefs().SetInt(key, t);
}

}  // namespace game
