#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Offsets from UTC a world may use, in minutes (-12:00 to +14:00).
inline constexpr int kMinUtcOffsetMinutes = -12 * 60;
inline constexpr int kMaxUtcOffsetMinutes = 14 * 60;

// "+01:00", "-05:30", "Z" or "UTC" as minutes east of UTC; none for anything else, an offset
// outside kMin/kMaxUtcOffsetMinutes or minutes of 60 and above included.
std::optional<int> ParseUtcOffset(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS" followed by a zone ("Z" or "+HH:MM"/"-HH:MM", as ParseUtcOffset) as Unix
// seconds; none when any field has the wrong number of digits, the date does not exist (years 1
// to 9999), the time is not of a day (seconds 0 to 59) or the zone is missing or invalid.
std::optional<double> ParseStartInstant(std::string_view text);

}  // namespace platform
