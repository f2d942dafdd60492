#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/levels/task.h"

namespace game {

// The task slots of the active level: one per task object of the level, in child order, plus a
// last slot that always holds none (the end sentinel). Empty until the level's tasks are set.
struct Level {
  std::vector<Task> m_Tasks;
  std::vector<engine::Handle<engine::GameObject>> m_TaskObjects;  // the sentinel's entry is null
  int32_t currentTaskNo = -1;                                     // -1 before the first advance

  // The current slot holds none and is not the last slot: a child without a task fragment,
  // which the flow steps over.
  bool isACharacter() const;
  // The current slot is the end sentinel.
  bool areAllTasksComplete() const;
  bool hasTasks() const { return !m_Tasks.empty(); }

  void InitializeLevel() { currentTaskNo = -1; }
};

}  // namespace game
