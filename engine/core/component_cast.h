#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "engine/core/component.h"

namespace engine {

namespace detail {

// Per target class T: whether the component class with entry index i is a T. The answer depends
// on the classes alone, so it is process-wide; threads that race on a first answer store the
// same value. Relaxed loads are plain loads.
template <class T>
struct CastAnswers {
  enum : uint8_t { kUnknown, kNo, kYes };
  static constexpr std::size_t kClasses = 1024;
  static inline std::array<std::atomic<uint8_t>, kClasses> known{};
};

}  // namespace detail

// `dynamic_cast<T*>(c)` for the typed lookups, answered from a table once asked: later lookups
// cost an index and a compare. Components never attached to an object (no class entry yet), and
// class entries past the table's size, take the plain cast.
template <class T>
T* ComponentCast(Component* c) {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    using Answers = detail::CastAnswers<std::remove_cv_t<T>>;
    const uint32_t index = c->typeIndex();
    if (index == 0 || index >= Answers::kClasses) return dynamic_cast<T*>(c);
    std::atomic<uint8_t>& answer = Answers::known[index];
    uint8_t known = answer.load(std::memory_order_relaxed);
    if (known == Answers::kUnknown) [[unlikely]] {
      known = dynamic_cast<T*>(c) != nullptr ? Answers::kYes : Answers::kNo;
      answer.store(known, std::memory_order_relaxed);
    }
    return known == Answers::kYes ? static_cast<T*>(c) : nullptr;
  }
}

}  // namespace engine
