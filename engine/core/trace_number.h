#pragma once

#include <fmt/format.h>

#include <string>

namespace engine {

// A 32-bit float as trace records write it: the shortest number that reads back as the same
// float, so 0.3f is written 0.3 and not 0.30000001192092896.
inline double TraceFloat(float value) {
  return std::stod(fmt::format("{}", value));
}

}  // namespace engine
