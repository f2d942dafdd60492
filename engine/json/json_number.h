#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace engine {

// The value of `j` as an integer of type I, when it is a JSON integer that I holds exactly; none
// for any other value (a fraction, a text, an integer out of I's range). JSON integers of 2^63 and
// above are read as unsigned, so a plain get<int64_t>() would wrap them to negative numbers.
template <class I>
std::optional<I> JsonInteger(const nlohmann::json& j) {
  static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (!std::in_range<I>(v)) return std::nullopt;
    return static_cast<I>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (!std::in_range<I>(v)) return std::nullopt;
    return static_cast<I>(v);
  }
  return std::nullopt;
}

// A JSON number that a 32-bit float can hold (finite and within its range; integers always fit,
// though large ones round).
inline bool JsonFitsFloat(const nlohmann::json& j) {
  if (!j.is_number()) return false;
  if (!j.is_number_float()) return true;
  const double v = j.get<double>();
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

}  // namespace engine
