/*
 * Reports how a story level ended by noticing changes in the game's level counts and then reading
 * the result from the live scene. LevelEndWatch::Poll detects the end and picks the outcome;
 * ReadLevelEnd collects the level number, the clock text and the stars, and Describe words them.
 * The clock and stars come from what the game's objects hold at that moment, so Poll has to run
 * while the ended level's objects are still there.
 */
#include "app/story/level_end.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/timer/star_controller.h"
#include "game/timer/timer.h"
#include "game/ui/level_stats.h"

namespace app {

namespace {

// Seconds written "m:s" (as the countdown writes them), or none.
std::optional<int> ReadClock(const engine::Text* text) {
  if (text == nullptr) return std::nullopt;
  int minutes = 0;
  int seconds = 0;
  // Both numbers must parse: "1:05" gives 65, while an empty or differently shaped text gives none
  // and lets the caller choose the fallback.
  if (std::sscanf(text->text.c_str(), "%d:%d", &minutes, &seconds) != 2) return std::nullopt;
  return std::max(0, minutes * 60 + seconds);
}

// Prefers a Text on the object itself and looks among its children only when there is none. Null
// in gives null out, so callers can pass an unset reference straight on.
const engine::Text* FirstText(const engine::GameObject* o) {
  if (o == nullptr) return nullptr;
  if (const auto* t = o->GetComponent<engine::Text>()) return t;
  return o->GetComponentInChildren<engine::Text>(true);
}

// The star slots the level-complete screen's animation lights: its distinct PlayStar events.
int StarsLit(engine::Engine& engine) {
  const auto* stars = engine.FindObjectOfType<game::StarController>(true);
  if (stars == nullptr) return 0;
  const auto* animator = stars->GetComponent<engine::Animator>();
  if (animator == nullptr) return 0;
  // A set, because the same event may be listed more than once: PlayStar1 twice and PlayStar2 once
  // make two stars.
  std::set<std::string> lit;
  for (const engine::AnimatorEvent& e : animator->events) {
    if (e.op.starts_with("PlayStar")) lit.insert(e.op);
  }
  return static_cast<int>(lit.size());
}

}  // namespace

std::string LevelEnd::Describe() const {
  switch (outcome) {
    case Outcome::Completed:
      return fmt::format(
          "level {} completed, {} s left at completion (the best-time value), {} star{} earned",
          level, timeLeft, stars, stars == 1 ? "" : "s");
    case Outcome::FailedByTime:
      return fmt::format("level {} failed: time's up, {} s left, {} stars earned", level, timeLeft,
                         stars);
    case Outcome::FailedByHealth:
      return fmt::format("level {} failed: game over, {} s left, {} stars earned", level, timeLeft,
                         stars);
  }
  // Reached only for a value outside the enumerators. With no default case in the switch,
  // compilers can warn when a new outcome is left unhandled.
  return {};
}

// Gives none when there is no game controller or it has no levels controller. A missing timer or
// clock text is no reason to give up: the end is still returned, with timeLeft at 0.
std::optional<LevelEnd> ReadLevelEnd(engine::Engine& engine, LevelEnd::Outcome outcome) {
  engine::Engine::Scope scope(engine);
  const game::GameController* gc = game::GameController::instance().Get();
  const game::LevelsController* flow = gc ? gc->m_levelController.Get() : nullptr;
  if (flow == nullptr) return std::nullopt;
  LevelEnd end;
  end.level = flow->currentLevel;
  end.outcome = outcome;
  const auto* timer = engine.FindObjectOfType<game::Timer>(true);
  // A completion is read from the level-complete timer and not the running countdown. A failure by
  // time keeps the default 0 seconds, and both failures keep 0 stars.
  if (outcome == LevelEnd::Outcome::Completed) {
    const engine::Text* shown = timer ? FirstText(timer->LevelCompleteTimer.Get()) : nullptr;
    end.timeLeft = ReadClock(shown).value_or(0);
    end.stars = StarsLit(engine);
  } else if (outcome == LevelEnd::Outcome::FailedByHealth && timer != nullptr) {
    end.timeLeft = ReadClock(timer->GetComponentInChildren<engine::Text>(true)).value_or(0);
  }
  return end;
}

// Compares the counts with those of the previous call, which start at 0. If several changed, the
// last test wins: a failure by health outranks one by time, and either outranks a completion.
std::optional<LevelEnd> LevelEndWatch::Poll(engine::Engine& engine) {
  const game::LevelStats& stats = engine.State<game::LevelStats>();
  std::optional<LevelEnd::Outcome> outcome;
  if (stats.completed != completed_) outcome = LevelEnd::Outcome::Completed;
  if (stats.failedByTime != failedByTime_) outcome = LevelEnd::Outcome::FailedByTime;
  if (stats.failedByHealth != failedByHealth_) outcome = LevelEnd::Outcome::FailedByHealth;
  // The counts are stored before the early return and before reading, so an end for which
  // ReadLevelEnd gives none is not reported again on the next call.
  completed_ = stats.completed;
  failedByTime_ = stats.failedByTime;
  failedByHealth_ = stats.failedByHealth;
  if (!outcome) return std::nullopt;
  return ReadLevelEnd(engine, *outcome);
}

}  // namespace app
