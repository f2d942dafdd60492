#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// `dynamic_cast<T*>(c)` for the typed lookups, answered from a table once asked: whether a
// component class is a T depends on its class alone, so each thread remembers the answer per
// (class, T) and later lookups cost an index and a compare. Components never attached to an
// object (no class entry yet) take the plain cast.
template <class T>
T* ComponentCast(Component* c) {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    const uint32_t index = c->typeIndex();
    if (index == 0) return dynamic_cast<T*>(c);
    enum : uint8_t { kUnknown, kNo, kYes };
    thread_local std::vector<uint8_t> known;  // by class entry index
    if (index >= known.size()) known.resize(index + 1, kUnknown);
    uint8_t& answer = known[index];
    if (answer == kUnknown) answer = dynamic_cast<T*>(c) != nullptr ? kYes : kNo;
    return answer == kYes ? static_cast<T*>(c) : nullptr;
  }
}

}  // namespace engine
