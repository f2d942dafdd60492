#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The length in bytes of the well-formed UTF-8 character starting at `at` (1 to 4), or 0 when
// the bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a code
// point above U+10FFFF, a cut sequence).
std::size_t Utf8CharLength(std::string_view text, std::size_t at);

// The offset of the first byte of `text` that does not start a well-formed UTF-8 character.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// Outside text as a message shows it: in double quotes, with quotes and backslashes escaped,
// control bytes, invisible byte-order marks and bytes that are not UTF-8 written as \xHH or
// \uFEFF, and cut after `maxChars` characters with the full length in bytes added:
// "abc...", 20971520 bytes long.
inline constexpr std::size_t kShownChars = 60;
std::string ShownText(std::string_view text, std::size_t maxChars = kShownChars);

}  // namespace engine
