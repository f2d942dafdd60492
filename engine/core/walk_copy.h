#pragma once

#include <utility>
#include <vector>

namespace engine {

// Calls f on each element of a copy of `list`, for walks whose steps may change the list (a
// step that disables a member, or adds one). The copy lives in `spare`, whose storage is kept
// for the next walk, so a walk allocates nothing once the list has stopped growing. A walk that
// starts inside another finds `spare` taken and copies into storage of its own.
template <class E, class F>
void WalkCopy(const std::vector<E>& list, std::vector<E>& spare, F&& f) {
  std::vector<E> walk = std::move(spare);
  walk.assign(list.begin(), list.end());
  for (const E& e : walk) f(e);
  walk.clear();
  spare = std::move(walk);
}

}  // namespace engine
