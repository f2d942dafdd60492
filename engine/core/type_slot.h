#pragma once

#include <cstddef>

namespace engine {

// A dense process-wide index per class, given on first use: tables of one entry per class
// (an engine's states, a launch's stand-ins) index a vector with it instead of hashing types.
std::size_t NextTypeSlot();
template <class T>
[[gnu::always_inline]] inline std::size_t TypeSlot() {
  static const std::size_t slot = NextTypeSlot();
  return slot;
}

}  // namespace engine
