/*
 * Drives a list of level rows from one stored number, the count of unlocked levels. Start makes
 * sure the number exists and calls Refresh, which reads it, collects the rows again, resets their
 * children, moves the list and ends in LockView to show the selection. SelectLevel changes the
 * selection and repeats just LockView, while GetReward may raise the stored number and repeats the
 * whole Refresh. Levels count from 1 but rows and panel children from 0, so row i stands for level
 * i + 1.
 */
#include "game/level_selection/level_menu_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/common/prefs_value.h"
#include "game/scene/scene_controller.h"

namespace game {

namespace {

void ShowPanelChild(const engine::Handle<engine::GameObject>& panel, std::size_t i, bool value) {
  if (panel && i < panel->childCount()) panel->child(i).SetActive(value);
}

}  // namespace

// Does nothing for a row past the end, an empty handle, or a child index that is negative or too
// large, so the callers can pass the configurable child indexes unchecked.
void LevelMenuController::ShowRowChild(std::size_t row, int32_t child, bool value) {
  engine::GameObject* r = row < Levels.size() ? Levels[row].Get() : nullptr;
  if (r == nullptr || child < 0 || static_cast<std::size_t>(child) >= r->childCount()) return;
  r->child(static_cast<std::size_t>(child)).SetActive(value);
}

void LevelMenuController::Start() {
  if (VideoNotAvailableScreen) VideoNotAvailableScreen->SetActive(false);
  auto& prefs = engine().prefs();
  if (!prefs.HasKey(kLevelsUnlockedKey)) prefs.SetInt(kLevelsUnlockedKey, 1);
  Refresh();
}

void LevelMenuController::Refresh() {
  const int32_t value = ReadIntPref(kLevelsUnlockedKey, 0);
  engine::Debug::Log("LevelsUnlocked: " + std::to_string(value));
  levelsUnlocked = selected = value;
  // Refresh runs again after a reward, so without this clear the rows would be appended a second
  // time.
  Levels.clear();
  if (engine::GameObject* content = Content.Get()) {
    for (std::size_t i = 0; i < content->childCount(); ++i) Levels.emplace_back(content->child(i));
  }
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    ShowRowChild(i, selected_index, false);
    ShowRowChild(i, button_index, true);
    // With 3 levels unlocked, row 2 tests 2 < 2 and stays open, while row 3 tests 2 < 3 and shows
    // its lock.
    ShowRowChild(i, locks_index, levelsUnlocked - 1 < static_cast<int32_t>(i));
    ShowRowChild(i, rewardedVideo_index, false);
  }
  if (engine::GameObject* content = Content.Get()) {
    glm::vec3 p = content->transform().localPosition();
    // With 3 levels unlocked the list is placed at y = 2 * 115 = 230.
    p.y = static_cast<float>(selected - 1) * kRowHeight;
    content->transform().SetLocalPosition(p);
  }
  LockView();
}

void LevelMenuController::LockView() {
  const auto rows = static_cast<int32_t>(Levels.size());
  for (int32_t i = 0; i < rows; ++i) {
    const auto row = static_cast<std::size_t>(i);
    const bool isSelected = selected == i + 1;
    ShowRowChild(row, rewardedVideo_index, false);
    ShowRowChild(row, selected_index, isSelected);
    ShowRowChild(row, button_index, !isSelected);
    ShowPanelChild(levelImageMiddlePanelParent, row, isSelected);
    ShowPanelChild(leveltextRightPanelParent, row, isSelected);
    ShowPanelChild(leveldescriptionRightPanelParent, row, isSelected);
  }
  if (const auto& navigator = SceneController::instance()) navigator->currentLevel = selected;
  if (SelectLevelButton) SelectLevelButton->SetActive(levelsUnlocked >= selected);
  // Being 0-based, the row at index levelsUnlocked is the first locked one; it trades its lock for
  // the video badge. When the count reaches the number of rows, the test fails and no badge is
  // shown.
  if (levelsUnlocked >= 0 && levelsUnlocked < rows) {
    const auto firstLocked = static_cast<std::size_t>(levelsUnlocked);
    ShowRowChild(firstLocked, locks_index, false);
    ShowRowChild(firstLocked, rewardedVideo_index, true);
  }
}

void LevelMenuController::SelectLevel(int levelNo) {
  selected = levelNo;
  LockView();
}

void LevelMenuController::NextScene() {
  if (const auto& navigator = SceneController::instance()) navigator->NextScene();
}

void LevelMenuController::PreviousScene() {
  if (const auto& navigator = SceneController::instance()) navigator->GotoMainMenu();
}

void LevelMenuController::GetReward() {
  // levelsUnlocked dates from the last Refresh, so the stored value is compared as well and a
  // higher one is not lowered. The limit of 11 makes 12 the highest value written here.
  if (levelsUnlocked <= kLastRewardable &&
      ReadIntPref(kLevelsUnlockedKey, 0) < levelsUnlocked + 1) {
    engine().prefs().SetInt(kLevelsUnlockedKey, levelsUnlocked + 1);
  }
  Refresh();
}

void LevelMenuController::NoRewardForUser() {
  if (VideoNotAvailableScreen) VideoNotAvailableScreen->SetActive(true);
}

void LevelMenuController::CloseVideoNotAvailableScreen() {
  if (VideoNotAvailableScreen) VideoNotAvailableScreen->SetActive(false);
}

void LevelMenuController::SetTime(engine::Text* timeText, int32_t _time) {
  if (timeText == nullptr) return;
  // 125 seconds gives "2 : 5".
  timeText->SetText(std::to_string(_time / 60) + " : " + std::to_string(_time % 60));
}

void LevelMenuController::WatchVideo() {}

}  // namespace game
