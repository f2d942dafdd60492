#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

// The list-style level menu: one row per level with its normal button, selected look, lock and
// unlock-by-video badges, and three detail panels whose child i belongs to level i + 1.
class LevelMenuController : public engine::Component {
 public:
  static constexpr const char* kLevelsUnlockedKey = "LevelsUnlocked";
  static constexpr float kRowHeight = 115.0f;
  static constexpr int32_t kLastRewardable = 11;

  engine::Handle<engine::GameObject> Content;
  std::vector<engine::Handle<engine::GameObject>> Levels;
  int32_t button_index = 0;
  int32_t selected_index = 1;
  int32_t locks_index = 2;
  int32_t rewardedVideo_index = 3;
  int32_t levelsUnlocked = 0;
  int32_t selected = 1;  // 1-based
  engine::Handle<engine::GameObject> SelectLevelButton;
  engine::Handle<engine::GameObject> VideoNotAvailableScreen;
  engine::Handle<engine::GameObject> levelImageMiddlePanelParent;
  engine::Handle<engine::GameObject> leveltextRightPanelParent;
  engine::Handle<engine::GameObject> leveldescriptionRightPanelParent;

  void Start() override;
  void LockView();
  void SelectLevel(int levelNo);
  void NextScene();
  void PreviousScene();
  void GetReward();
  void NoRewardForUser();
  void CloseVideoNotAvailableScreen();
  // minutes + " : " + seconds, truncating, not zero-filled.
  void SetTime(engine::Text* timeText, int32_t _time);
  // The list's unlock badge shows no video.
  void WatchVideo();

 private:
  // Start from reading "LevelsUnlocked": rows, position, LockView.
  void Refresh();
  void ShowRowChild(std::size_t row, int32_t child, bool value);
};

}  // namespace game
