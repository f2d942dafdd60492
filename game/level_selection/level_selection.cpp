/*
 * Runs the level strip from one stored number, the count of unlocked levels. Awake finds the
 * strip's transform, Start collects the buttons, and Initialize turns the count into a 0-based
 * index, selects that level, moves the strip and redraws the buttons. A finished video raises the
 * count and goes through Initialize again. The selection lives in engine state, not in the
 * component, so static callers can read it too.
 */
#include "game/level_selection/level_selection.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "game/common/prefs_value.h"
#include "game/scene/scene_controller.h"
#include "game/sdk_link/sdk_link.h"

namespace game {

namespace {

struct SelectionShared {
  int32_t currentLevel = 0;
};

// A button with too few children simply goes without that badge.
void ShowBadge(engine::GameObject& button, std::size_t badge, bool value) {
  if (badge < button.childCount()) button.child(badge).SetActive(value);
}

}  // namespace

int32_t& LevelSelection::currentLevel() {
  return engine::Engine::Current().State<SelectionShared>().currentLevel;
}

int32_t LevelSelection::playedLevel() {
  if (const auto& navigator = SceneController::instance()) return navigator->currentLevel - 1;
  return currentLevel();
}

void LevelSelection::Awake() {
  if (levels)
    contentTransform =
        engine::Handle<engine::RectTransform>(levels->GetComponent<engine::RectTransform>());
}

// The count is seeded before Initialize reads it; with the fallback of 0 the highest unlocked
// index would be -1 and no level would be selected.
void LevelSelection::Start() {
  auto& prefs = engine().prefs();
  if (!prefs.HasKey(kLevelsUnlockedKey)) prefs.SetInt(kLevelsUnlockedKey, 1);
  levels_btn.clear();
  if (engine::GameObject* strip = levels.Get()) {
    for (std::size_t i = 0; i < strip->childCount(); ++i) levels_btn.emplace_back(strip->child(i));
  }
  Initialize();
}

// The flag makes this happen once. Without it, Initialize would run every frame at a count of 10
// and undo the player's own selection.
void LevelSelection::Update() {
  if (allLevelsUnlocked || ReadIntPref(kLevelsUnlockedKey, 0) != kAllLevels) return;
  allLevelsUnlocked = true;
  Initialize();
}

// A stored count of 3 gives level_range 2, selects index 2 and puts the strip at x = 2 * -275 =
// -550.
void LevelSelection::Initialize() {
  level_range = ReadIntPref(kLevelsUnlockedKey, 0) - 1;
  currentLevel() = level_range;
  if (engine::RectTransform* strip = contentTransform.Get()) {
    strip->anchoredPosition.x = static_cast<float>(level_range) * kButtonStride;
  }
  LevelsInfoUpdate();
}

void LevelSelection::LevelsInfoUpdate() {
  bool video = false;
  bool lock = false;
  for (std::size_t i = 0; i < levels_btn.size(); ++i) {
    engine::GameObject* button = levels_btn[i].Get();
    if (button == nullptr) continue;
    const auto index = static_cast<int32_t>(i);
    if (index <= level_range) {
      auto* image = button->GetComponent<engine::Image>();
      if (image != nullptr && i < buttons_ui.size())
        image->SetSprite(buttons_ui[i].unpressed_sprite);
    }
    // The flags stay set for the rest of the loop. With level_range 2, button 3 shows the video
    // badge, and buttons 4 onward show both.
    if (index == level_range + 1) video = true;
    if (index > level_range + 1) lock = true;
    ShowBadge(*button, 0, video);
    ShowBadge(*button, 1, lock);
  }
  // The pressed look goes on last, because the loop has just reset the unlocked buttons to
  // unpressed. The range check covers an index of -1, which a stored count of 0 produces.
  const int32_t selected = currentLevel();
  if (selected < 0 || selected >= static_cast<int32_t>(levels_btn.size())) return;
  const auto s = static_cast<std::size_t>(selected);
  engine::GameObject* button = levels_btn[s].Get();
  auto* image = button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
  if (image != nullptr && s < buttons_ui.size()) image->SetSprite(buttons_ui[s].pressed_sprite);
}

void LevelSelection::SelectLevel(int levelNo) {
  currentLevel() = levelNo;
  LevelsInfoUpdate();
}

// The navigator counts from 1, so index 2 is handed over as level 3, and this must happen before
// it changes scene. The event keeps the 0-based number, "Onslaught2Started", and is logged even
// without a navigator.
void LevelSelection::NextScene() {
  if (const auto& navigator = SceneController::instance()) {
    navigator->currentLevel = currentLevel() + 1;
    navigator->NextScene();
  }
  SdkLink::logEvent("Onslaught" + std::to_string(currentLevel()) + "Started");
}

void LevelSelection::ReturnToMainMenu() {
  if (const auto& navigator = SceneController::instance()) navigator->GotoMainMenu();
}

void LevelSelection::WatchVideo() {
  SdkLink::ShowDefaultRewardedVideo(*this, &LevelSelection::VideoComplete);
}

void LevelSelection::VideoComplete() {
  const int32_t unlocked = ReadIntPref(kLevelsUnlockedKey, 0);
  const auto lastButton = static_cast<int32_t>(levels_btn.size()) - 1;
  // With level_range 2 the count becomes 4, unless it is already that high or the last button is
  // unlocked, so a repeated completion never lowers it.
  if (unlocked < level_range + 2 && level_range < lastButton) {
    engine().prefs().SetInt(kLevelsUnlockedKey, level_range + 2);
  }
  Initialize();
}

void LevelSelection::onRewardedVideoCompleted() {
  VideoComplete();
}

}  // namespace game
