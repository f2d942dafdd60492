#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// Sorts `items` by `less`, keeping equal elements in the order they came: runs of 16 sorted by
// insertion, then merged pairwise through one buffer (std::merge takes the left run's element on
// a tie). Used instead of std::stable_sort, whose GCC 12 implementation calls a function the
// library itself marks deprecated, which Clang reports in every caller.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
  constexpr std::size_t kRun = 16;
  const std::size_t n = items.size();
  for (std::size_t lo = 0; lo < n; lo += kRun) {
    const std::size_t hi = std::min(lo + kRun, n);
    for (std::size_t i = lo + 1; i < hi; ++i) {
      if (!less(items[i], items[i - 1])) continue;
      T moving = std::move(items[i]);
      std::size_t j = i;
      do {
        items[j] = std::move(items[j - 1]);
        --j;
      } while (j > lo && less(moving, items[j - 1]));
      items[j] = std::move(moving);
    }
  }
  if (n <= kRun) return;
  std::vector<T> merged;
  merged.reserve(n);
  for (std::size_t width = kRun; width < n; width *= 2) {
    merged.clear();
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const auto first = items.begin() + static_cast<std::ptrdiff_t>(lo);
      const auto mid = items.begin() + static_cast<std::ptrdiff_t>(std::min(lo + width, n));
      const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(lo + 2 * width, n));
      std::merge(std::make_move_iterator(first), std::make_move_iterator(mid),
                 std::make_move_iterator(mid), std::make_move_iterator(last),
                 std::back_inserter(merged), less);
    }
    std::move(merged.begin(), merged.end(), items.begin());
  }
}

}  // namespace engine
