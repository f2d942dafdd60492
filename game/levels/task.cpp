/*
 * Converts between Task values and name fragments by position in kTaskNames, so that table must
 * stay in enum order.
 */
#include "game/levels/task.h"

namespace game {

std::string_view TaskName(Task task) {
  // A negative value wraps to a huge index, so this one comparison rejects it too.
  const auto i = static_cast<std::size_t>(task);
  return i < kTaskNames.size() ? kTaskNames[i] : std::string_view{};
}

Task TaskFromObjectName(std::string_view objectName) {
  for (std::size_t i = 0; i < kTaskNames.size(); ++i) {
    if (objectName.find(kTaskNames[i]) != std::string_view::npos) return static_cast<Task>(i);
  }
  return Task::none;
}

}  // namespace game
