#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/meta/field_codec.h"

namespace game {

// Kinds of task in a level. The member names are also the name fragments that mark task objects
// under a level object, so they are data as well as code.
enum class Task : int32_t {
  none = 0,  // no task: a character slot, or the end sentinel
  CameraViewTask = 1,
  ShootingTask = 2,
  FreeApesTask = 3,
  PickUpTask = 4,
  GoToDestination = 5,
  GameCompleteTask = 6,
};

inline constexpr std::array<std::string_view, 7> kTaskNames = {
    "none",       "CameraViewTask",  "ShootingTask",    "FreeApesTask",
    "PickUpTask", "GoToDestination", "GameCompleteTask"};

std::string_view TaskName(Task task);

// The task kind an object name marks: the first kind, trying none first and then 1 to 6, whose
// name occurs in `objectName` (exact, case-sensitive); none when no name occurs.
Task TaskFromObjectName(std::string_view objectName);

}  // namespace game

template <>
struct engine::EnumNames<game::Task> {
  static constexpr std::array<std::string_view, 7> names = game::kTaskNames;
};
