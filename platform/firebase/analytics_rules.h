#pragma once

#include <string>
#include <vector>

#include "platform/core/stand_in_record.h"

namespace platform::firebase {

// The analytics service's documented limits on what it accepts.
inline constexpr std::size_t kMaxNameLength = 40;
inline constexpr std::size_t kMaxParameters = 25;
inline constexpr std::size_t kMaxTextValueLength = 100;

// What the service makes of one event: dropped (with the reason), or accepted with the
// parameters it keeps and a note for each repair.
struct CheckedEvent {
  bool dropped = false;
  std::string reason;
  std::vector<Param> parameters;
  std::vector<std::string> repairs;
};

// Empty when `name` is a valid event or parameter name, else why not.
std::string NameProblem(const std::string& name);
CheckedEvent CheckEvent(const std::string& name, std::vector<Param> parameters);

}  // namespace platform::firebase
