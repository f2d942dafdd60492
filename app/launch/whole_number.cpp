/*
 * Parses a command-line number strictly: the text must be all digits, be consumed to its end, fit
 * in 64 bits and lie within the bounds, both included.
 */
#include "app/launch/whole_number.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "app/launch/input_error.h"
#include "engine/text/shown_text.h"

namespace app {

uint64_t WholeNumber(std::string_view option, const std::string& text, uint64_t min, uint64_t max) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  // Overflow is reported through ec and does not wrap: "18446744073709551616", one past the
  // largest uint64_t, is refused.
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (!digits || ec != std::errc() || p != end || value < min || value > max) {
    throw InputError(std::string(option) + ": expected a whole number from " + std::to_string(min) +
                     " to " + std::to_string(max) + ", got " + engine::ShownText(text));
  }
  return value;
}

}  // namespace app
