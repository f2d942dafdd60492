/*
 * Converts between seconds since the Unix epoch and calendar fields with the chrono calendar
 * types, reading no system clock or time zone. FromUnix fills the fields in local time for a given
 * offset, the two formatters print those stored fields, and ParseUtc goes the other way, from text
 * to a UTC instant.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

DateTime DateTime::FromUnix(double unixSeconds, int offsetMinutes) {
  using namespace std::chrono;
  const double local = unixSeconds + offsetMinutes * 60.0;
  // Floor rather than truncation keeps times before 1970 right: -0.5 gives whole -1, day -1 and
  // rem 86399, so 23:59:59 and 500 ms.
  const double whole = std::floor(local);
  const auto secs = static_cast<int64_t>(whole);
  const sys_days days{floor<std::chrono::days>(seconds{secs})};
  const year_month_day ymd{days};
  const int64_t rem = secs - duration_cast<seconds>(days.time_since_epoch()).count();
  DateTime d;
  d.year = static_cast<int>(ymd.year());
  d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  d.hour = static_cast<int>(rem / 3600);
  d.minute = static_cast<int>((rem / 60) % 60);
  d.second = static_cast<int>(rem % 60);
  d.millisecond = static_cast<int>(std::floor((local - whole) * 1000.0));
  d.dayOfWeek = static_cast<int>(weekday{days}.c_encoding());
  d.dayOfYear = static_cast<int>((days - sys_days{ymd.year() / January / 1}).count()) + 1;
  d.offsetMinutes = offsetMinutes;
  // Taken from the unshifted argument, so it stays UTC while the fields above are local.
  d.unixSeconds = static_cast<int64_t>(std::floor(unixSeconds));
  return d;
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

std::string DateTime::ToIso() const {
  char buf[40];
  // The sign is printed apart, so the division works on the magnitude: -90 prints as -01:30.
  const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year, month, day, hour,
                minute, second, offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
  return buf;
}

bool DateTime::ParseUtc(const std::string& text, double& unixSeconds) {
  int y, mo, d, h, mi, s;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) !=
      6) {
    return false;
  }
  using namespace std::chrono;
  const std::chrono::year_month_day ymd{std::chrono::year{y},
                                        std::chrono::month{static_cast<unsigned>(mo)},
                                        std::chrono::day{static_cast<unsigned>(d)}};
  // Second 60 is let through, as in a leap second, and runs into the next minute in the sum below.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return false;
  std::string rest = text.substr(static_cast<std::size_t>(consumed));
  int offset = 0;
  if (rest == "Z" || rest.empty()) {
    offset = 0;
  } else {
    int oh, om;
    char sign;
    // sscanf ignores trailing text, so the length check is what rejects it.
    if (std::sscanf(rest.c_str(), "%c%2d:%2d", &sign, &oh, &om) != 3 ||
        (sign != '+' && sign != '-') || rest.size() != 6) {
      return false;
    }
    offset = (sign == '-' ? -1 : 1) * (oh * 60 + om);
  }
  const auto days = std::chrono::sys_days{ymd}.time_since_epoch().count();
  // A positive offset is ahead of UTC, so it is subtracted: 18:30 at +01:00 gives 17:30.
  unixSeconds = static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s - offset * 60.0;
  return true;
}

}  // namespace engine
