#include "engine/core/stable_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sizes around the insertion runs and the merge widths, keys with many ties: the order must be
// the keys' order and, among equal keys, the order the elements came in.
TEST(StableSortTest, SortsByKeyAndKeepsTheOrderOfEqualKeys) {
  std::mt19937 random(42);
  for (std::size_t n : {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1000u, 4097u}) {
    SCOPED_TRACE(n);
    std::vector<std::pair<int, std::string>> items;  // (key, where it came in)
    for (std::size_t i = 0; i < n; ++i) {
      items.emplace_back(static_cast<int>(random() % 7), std::to_string(i));
    }
    std::vector<std::pair<int, std::size_t>> expected;
    for (std::size_t i = 0; i < n; ++i) expected.emplace_back(items[i].first, i);
    std::sort(expected.begin(), expected.end());  // by key, then by arrival

    engine::StableSort(items, [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(items.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(items[i].first, expected[i].first) << i;
      EXPECT_EQ(items[i].second, std::to_string(expected[i].second)) << i;
    }
  }
}

}  // namespace
