#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// A whole number from `min` to `max` written in decimal digits only (no sign, no spaces), the
// value of a command-line option; anything else throws InputError naming `option` and showing
// the text escaped and cut.
uint64_t WholeNumber(std::string_view option, const std::string& text, uint64_t min, uint64_t max);

}  // namespace app
