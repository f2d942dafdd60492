/*
 * Tells an empty slot in the middle of the list from the one that ends it.
 */
#include "game/levels/level.h"

namespace game {

namespace {

bool CurrentSlotIsNone(const Level& level) {
  // A negative number is rejected before the cast, which would turn it into a huge index.
  if (level.m_Tasks.empty() || level.currentTaskNo < 0) return false;
  const auto i = static_cast<std::size_t>(level.currentTaskNo);
  return i < level.m_Tasks.size() && level.m_Tasks[i] == Task::none;
}

}  // namespace

bool Level::isACharacter() const {
  return CurrentSlotIsNone(*this) && static_cast<std::size_t>(currentTaskNo) + 1 != m_Tasks.size();
}

bool Level::areAllTasksComplete() const {
  return CurrentSlotIsNone(*this) && static_cast<std::size_t>(currentTaskNo) + 1 == m_Tasks.size();
}

}  // namespace game
