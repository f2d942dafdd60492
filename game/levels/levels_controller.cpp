/*
 * Plays one level as a walk over task slots, showing one task object at a time until the end
 * sentinel is reached. Start calls ActivateLevel, which fills the slots and makes the first
 * ChangeTask call; each later call ends the current task and starts the next. Reaching the
 * sentinel runs CompleteLevel, which stores the unlock, chooses the end screen and stops the
 * timer. The slots and currentTaskNo in m_level carry the state between calls, so SetTasks has to
 * run before ChangeTask.
 */
#include "game/levels/levels_controller.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"
#include "game/scene/scene_controller.h"
#include "game/sound/sound_manager.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void LevelsController::Start() {
  if (const auto& navigator = SceneController::instance()) currentLevel = navigator->currentLevel;
  ActivateLevel();
}

int32_t LevelsController::totalLevels() const {
  return static_cast<int32_t>(gameObject().childCount());
}

void LevelsController::ActivateLevel() {
  engine::GameObject& levels = gameObject();
  for (std::size_t i = 0; i < levels.childCount(); ++i) {
    engine::GameObject& level = levels.child(i);
    // Levels count from 1 and children from 0: currentLevel 2 picks child 1.
    if (currentLevel == static_cast<int32_t>(i) + 1) {
      // The tasks are switched off before the level is switched on, so a hidden level does not
      // appear with its task objects showing.
      SetTasks(engine::Handle<engine::GameObject>(level));
      level.SetActive(true);
    } else {
      level.SetActive(false);
    }
  }
  ChangeTask();
}

void LevelsController::SetTasks(engine::Handle<engine::GameObject> currentLevelObject) {
  if (!currentLevelObject) return;
  engine::GameObject& level = *currentLevelObject;
  const std::size_t n = level.childCount();
  // One slot more than there are children: three children give slots 0 to 2 for tasks, and slot 3
  // keeps none and a null object as the sentinel.
  m_level.m_Tasks.assign(n + 1, Task::none);
  m_level.m_TaskObjects.assign(n + 1, engine::Handle<engine::GameObject>());
  for (std::size_t i = 0; i < n; ++i) {
    engine::GameObject& task = level.child(i);
    m_level.m_TaskObjects[i] = engine::Handle<engine::GameObject>(task);
    task.SetActive(false);
    m_level.m_Tasks[i] = TaskFromObjectName(task.name());
  }
}

void LevelsController::ShowObjective() {
  const int unlocked = engine().prefs().GetInt(kLevelsUnlockedKey, 0);
  // Widened before the addition so that a stored INT_MAX cannot overflow. With nothing stored the
  // index is 1; past the end of the list the old text stays.
  const long long index = static_cast<long long>(unlocked) + 1;
  if (index < 0 || index >= static_cast<long long>(ObjectiveText.size()) || !_text) return;
  _text->SetText(ObjectiveText[static_cast<std::size_t>(index)]);
}

void LevelsController::ChangeTask() {
  if (m_level.areAllTasksComplete()) return;
  do {
    if (const auto& ui = LevelsUIManager::instance()) ui->EnableCanvases(true);
    ShowObjective();
    const auto current = static_cast<std::size_t>(m_level.currentTaskNo);
    // On the first call currentTaskNo is -1 and there is nothing to finish. Character slots are
    // left out too, so stepping over one plays no sound and records no "done".
    if (m_level.currentTaskNo != -1 && current < m_level.m_Tasks.size() &&
        !m_level.isACharacter()) {
      // The finished task.
      if (const auto& sound = SoundManager::instance()) sound->SetAchievementSound();
      TraceTask(current, "done");
      if (const auto& finished = m_level.m_TaskObjects[current]) finished->SetActive(false);
    }
    // With slots task, character, task, sentinel, a call at slot 0 finishes it, moves to 1, loops
    // because that is a character, and stops at 2. The sentinel is not a character, so the loop
    // cannot run past it.
    ++m_level.currentTaskNo;
  } while (m_level.isACharacter());

  if (m_level.areAllTasksComplete()) {
    CompleteLevel();
    return;
  }
  const auto i = static_cast<std::size_t>(m_level.currentTaskNo);
  if (i < m_level.m_TaskObjects.size() && m_level.m_TaskObjects[i]) {
    TraceTask(i, "started");
    m_level.m_TaskObjects[i]->SetActive(true);
  }
}

// Indexes both slot vectors unchecked; ChangeTask tests the range before it calls.
void LevelsController::TraceTask(std::size_t slot, const char* step) {
  engine::Trace& trace = engine().trace();
  if (!trace.enabled()) return;
  const auto& object = m_level.m_TaskObjects[slot];
  trace.Record("task", {{"level", currentLevel},
                        {"slot", slot},
                        {"task", std::string(TaskName(m_level.m_Tasks[slot]))},
                        {"object", object ? object->Path() : std::string()},
                        {"step", step}});
}

void LevelsController::CompleteLevel() {
  auto& prefs = engine().prefs();
  // The stored value only rises: finishing level 3 with 2 stored writes 4, but with 6 stored
  // leaves 6. The last level writes nothing, as no level follows it.
  if (prefs.GetInt(kLevelsUnlockedKey, 0) < currentLevel + 1 && currentLevel < totalLevels()) {
    prefs.SetInt(kLevelsUnlockedKey, currentLevel + 1);
  }
  RateUs();
  if (const auto& ui = LevelsUIManager::instance()) {
    if (currentLevel == totalLevels()) {
      ui->LockScreens(ScreenName::LastLevelCompleteScreen);
    } else {
      ui->SetActiveScreen(ScreenName::LevelCompleteScreen);
    }
  }
  StopTimer();
}

void LevelsController::RateUs() {
  const bool ask = currentLevel == 3 || (currentLevel == 7 && !engine().prefs().HasKey(kRateUsKey));
  if (!ask) return;
  if (const auto& ui = LevelsUIManager::instance()) ui->SetActiveScreen(ScreenName::RateUsScreen);
}

}  // namespace game
