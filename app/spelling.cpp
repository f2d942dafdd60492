/*
 * Suggests the closest candidate to a mistyped word by scoring each one with an edit-distance
 * table and keeping the lowest score within a length-based limit.
 */
#include "app/spelling.h"

#include <algorithm>

namespace app {

namespace {

// Optimal string alignment distance.
std::size_t Distance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  // d[i][j] is the distance between the first i letters of a and the first j of b. Row and column
  // 0 are pure deletions and insertions.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Swapped neighbours cost 1 and not two substitutions: "teh" is 1 away from "the".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

}  // namespace

std::optional<std::string> NearestSpelling(std::string_view typed,
                                           const std::vector<std::string>& candidates) {
  std::optional<std::string> best;
  std::size_t bestDistance = 0;
  for (const std::string& c : candidates) {
    const std::size_t distance = Distance(typed, c);
    // Lengths 6 and 7 allow 7 / 3 = 2 edits; two-letter words would allow 0, so the floor makes it
    // 1.
    const std::size_t allowed = std::max<std::size_t>(1, std::max(typed.size(), c.size()) / 3);
    // An exact match is skipped, so a correctly typed word is not suggested to itself.
    if (distance == 0 || distance > allowed) continue;
    if (!best || distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace app
