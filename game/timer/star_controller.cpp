/*
 * Hides the star images at the start and later reveals them one at a time, restarting each image's
 * animation. Both steps reach an image through StarImage, which gives null for a missing panel,
 * slot or image, so an incomplete screen just shows fewer stars.
 */
#include "game/timer/star_controller.h"

#include "engine/animation/animator.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/scene/scene_controller.h"

namespace game {

namespace {
constexpr std::size_t kStarSlots = 3;
}

engine::GameObject* StarController::StarImage(std::size_t slot) const {
  engine::GameObject* panel = LevelCompleteStarUI.Get();
  if (panel == nullptr || slot >= panel->childCount()) return nullptr;
  engine::GameObject& s = panel->child(slot);
  return s.childCount() > 0 ? &s.child(0) : nullptr;
}

void StarController::Start() {
  if (const auto& navigator = SceneController::instance()) {
    // The navigator counts levels from 1 and the limits are indexed from 0, so level 3 reads entry
    // 2.
    levelNumber = navigator->currentLevel - 1;
  }
  for (std::size_t i = 0; i < kStarSlots; ++i) {
    if (engine::GameObject* star = StarImage(i)) star->SetActive(false);
  }
  const auto& game = GameController::instance();
  // Comes after the hiding loop, so the stars are hidden even when there is no level data.
  if (!game || !game->m_levelController) return;
  const std::vector<float>& limits = game->m_levelController->levelTime;
  if (levelNumber >= 0 && levelNumber < static_cast<int32_t>(limits.size())) {
    levelBestTime = limits[static_cast<std::size_t>(levelNumber)];
  }
}

void StarController::PlayStar(std::size_t slot) {
  engine::GameObject* star = StarImage(slot);
  if (star == nullptr) return;
  star->SetActive(true);
  // The start time of 0 plays the state from its beginning, also when the star was shown before.
  if (auto* animator = star->GetComponent<engine::Animator>()) animator->Play(kStarState, -1, 0.0f);
}

void StarController::PlayStar1() {
  PlayStar(0);
}

void StarController::PlayStar2() {
  PlayStar(1);
}

void StarController::PlayStar3() {
  PlayStar(2);
}

void StarController::SaveStars() {}

}  // namespace game
