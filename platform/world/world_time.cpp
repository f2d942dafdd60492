/*
 * Turns fixed-width date and offset text into numbers by character position, with no locale and no
 * skipping of spaces. Both parsers check length and separators first, read the digits next and
 * test ranges last. ParseStartInstant leaves its zone to ParseUtcOffset, so both accept the same
 * offsets.
 */
#include "platform/world/world_time.h"

#include <chrono>
#include <cstddef>

namespace platform {

namespace {

// The number written by `count` digits at `at`; none when any of them is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Refuses a field that would run past the end, so the loop can index without further checks.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<int> ParseUtcOffset(std::string_view text) {
  if (text == "Z" || text == "UTC") return 0;
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') {
    return std::nullopt;
  }
  const auto h = Digits(text, 1, 2);
  const auto m = Digits(text, 4, 2);
  if (!h || !m || *m >= 60) return std::nullopt;
  // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330. "+14:00"
  // gives 840 and passes, "+14:01" gives 841 and is refused below.
  const int minutes = (text[0] == '-' ? -1 : 1) * (*h * 60 + *m);
  if (minutes < kMinUtcOffsetMinutes || minutes > kMaxUtcOffsetMinutes) return std::nullopt;
  return minutes;
}

std::optional<double> ParseStartInstant(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS is 19 characters; the zone follows.
  constexpr std::size_t kDateTime = 19;
  // The length test comes first because the indexing after it relies on it; it also demands at
  // least one zone character.
  if (text.size() <= kDateTime || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto y = Digits(text, 0, 4);
  const auto mo = Digits(text, 5, 2);
  const auto d = Digits(text, 8, 2);
  const auto h = Digits(text, 11, 2);
  const auto mi = Digits(text, 14, 2);
  const auto s = Digits(text, 17, 2);
  const auto zone = ParseUtcOffset(text.substr(kDateTime));
  if (!y || !mo || !d || !h || !mi || !s || !zone || *y < 1) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{*y},
                                        std::chrono::month{static_cast<unsigned>(*mo)},
                                        std::chrono::day{static_cast<unsigned>(*d)}};
  if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const auto days = std::chrono::sys_days{ymd}.time_since_epoch().count();
  // Local time minus the offset is UTC: "2027-01-15T10:30:00+01:00" is day 20833 plus 37800
  // seconds minus 3600, which gives 1800005400.
  return static_cast<double>(days) * 86400.0 + *h * 3600.0 + *mi * 60.0 + *s - *zone * 60.0;
}

}  // namespace platform
