#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "game/level_selection/buttons_ui.h"

namespace game {

// The level-selection strip: one button per story level, in level order. Unlocked levels are
// plain, the first locked level shows the unlock-by-video badge (button child 0), every later
// one the lock badge (child 1) as well. The chosen level goes to the navigator before the
// objective screen loads.
class LevelSelection : public engine::Component {
 public:
  static constexpr const char* kLevelsUnlockedKey = "LevelsUnlocked";
  static constexpr float kButtonStride = -275.0f;  // strip position per level
  static constexpr int32_t kAllLevels = 10;

  // 0-based index of the selected level, kept for the launch (the level events number by it).
  static int32_t& currentLevel();
  // 0-based index of the story level the gameplay scene plays: the navigator's level less one,
  // or the selected level when there is no navigator. The level events number by it, so that a
  // level reached by "Next Level" is named as itself.
  static int32_t playedLevel();

  engine::Handle<engine::GameObject> levels;  // children: the level buttons
  std::vector<ButtonsUI> buttons_ui;
  std::vector<engine::Handle<engine::GameObject>> levels_btn;
  int32_t level_range = 0;  // 0-based index of the highest unlocked level
  engine::Handle<engine::RectTransform> contentTransform;
  bool allLevelsUnlocked = false;

  void Awake() override;
  void Start() override;
  // Once "LevelsUnlocked" reads exactly 10, refreshes the strip once.
  void Update() override;

  // Selects the highest unlocked level, moves the strip to it and refreshes the buttons.
  void Initialize();
  void LevelsInfoUpdate();
  void SelectLevel(int levelNo);
  // Play: the chosen level to the navigator, on to the objective screen, and its start event.
  void NextScene();
  void ReturnToMainMenu();
  // The unlock badge: a rewarded video that unlocks the next level.
  void WatchVideo();
  void VideoComplete();
  void onRewardedVideoCompleted();
};

}  // namespace game
