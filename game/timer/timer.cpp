#include "game/timer/timer.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"
#include "game/scene/scene_controller.h"

namespace game {

namespace {

engine::Text* FirstChildText(const engine::Handle<engine::GameObject>& object) {
  if (!object || object->childCount() == 0) return nullptr;
  return object->child(0).GetComponent<engine::Text>();
}

}  // namespace

void Timer::SetTime(engine::Text* timeText, int32_t _time) {
  _timeSeconds = _time % 60;
  _timeMinutes = _time / 60;
  if (timeText != nullptr) {
    timeText->SetText(std::to_string(_timeMinutes) + ":" + std::to_string(_timeSeconds));
  }
}

void Timer::SetLevelCompleteTime() {
  const float sinceLoad = static_cast<float>(engine().time().timeSinceLevelLoad);
  const int32_t t = static_cast<int32_t>(LevelTime - sinceLoad) - 5;
  SetTime(FirstChildText(LevelCompleteTimer), t);
  const auto& navigator = SceneController::instance();
  if (!navigator) return;  // no level number to keep the time under
  const std::string key = "levelTimeValue" + std::to_string(navigator->currentLevel);
  auto& prefs = engine().prefs();
  if (prefs.GetInt(key, 0) < t) prefs.SetInt(key, t);
}

}  // namespace game
