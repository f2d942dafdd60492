#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time, derived from the simulated clock (never from the machine's).
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 4;        // 0 = Sunday
  int dayOfYear = 1;        // 1..366
  int offsetMinutes = 0;    // from UTC
  int64_t unixSeconds = 0;  // the instant, in UTC

  static DateTime FromUnix(double unixSeconds, int offsetMinutes);
  // "2026-12-22 18:30:00"
  std::string ToString() const;
  // "2026-12-22T18:30:00+01:00"
  std::string ToIso() const;
  // Parses "YYYY-MM-DDTHH:MM:SS" with an optional "Z" or "+HH:MM" / "-HH:MM" offset (none
  // means UTC) into the UTC instant. Returns false on anything else.
  static bool ParseUtc(const std::string& text, double& unixSeconds);
};

// Wall-clock dates of a launch: a UTC start instant plus the simulated real time elapsed.
class Clock {
 public:
  Clock() = default;
  Clock(double startUnixSeconds, int offsetMinutes)
      : start_(startUnixSeconds), offsetMinutes_(offsetMinutes) {}
  DateTime UtcNow(double realtime) const { return DateTime::FromUnix(start_ + realtime, 0); }
  DateTime Now(double realtime) const {
    return DateTime::FromUnix(start_ + realtime, offsetMinutes_);
  }
  int offsetMinutes() const { return offsetMinutes_; }
  double start() const { return start_; }

 private:
  double start_ = 1798761600.0;  // 2027-01-01T00:00:00Z
  int offsetMinutes_ = 0;
};

}  // namespace engine
