#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The candidate nearest to `typed` by edit distance (insertions, deletions, substitutions and
// swaps of neighbours), when it is near enough to be a slip of the fingers: at most a third of
// the longer word's letters away, and at least one. Ties go to the earlier candidate.
std::optional<std::string> NearestSpelling(std::string_view typed,
                                           const std::vector<std::string>& candidates);

}  // namespace app
