#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace app {

// Folds log lines repeated from one place (the same level and text) for the console: the first
// occurrence is shown at once, the repeats are counted, and Flush() gives one line per folded
// line with its count and time span since the last flush.
class LogFold {
 public:
  // True when the line is shown now: its first occurrence in the launch.
  bool Add(double time, engine::LogLevel level, const std::string& text);

  struct Folded {
    engine::LogLevel level;
    std::string text;
    int count = 0;  // repeats since the last flush
    double first = 0.0;
    double last = 0.0;
  };
  // The lines repeated since the last flush, in the order of their first repeat; their counts
  // start again.
  std::vector<Folded> Flush();
  // "warning: pointer touch count:0 (repeated 250 times, 49.72 s to 59.98 s)"
  static std::string Describe(const Folded& f);

 private:
  struct Seen {
    engine::LogLevel level;
    int count = 0;  // since the last flush
    double first = 0.0;
    double last = 0.0;
  };
  std::unordered_map<std::string, Seen> seen_;  // by level and text
  std::vector<std::string> pending_;            // keys repeated since the last flush, in order
};

}  // namespace app
