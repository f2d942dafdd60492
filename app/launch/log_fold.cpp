/*
 * Add() counts repeats under a key made of level and text, and Flush() reports and resets the
 * counts but keeps the keys, so a line already shown is not shown again.
 */
#include "app/launch/log_fold.h"

#include <fmt/format.h>

namespace app {

bool LogFold::Add(double time, engine::LogLevel level, const std::string& text) {
  std::string key;
  key.reserve(text.size() + 1);
  // Exactly one character, because Flush() cuts the level off again with substr(1).
  key += static_cast<char>('0' + static_cast<int>(level));
  key += text;
  auto [it, inserted] = seen_.try_emplace(std::move(key), Seen{level});
  if (inserted) return true;
  Seen& s = it->second;
  // Zero means no repeat since the last flush, so the key is queued once per flush.
  if (s.count++ == 0) {
    s.first = time;
    pending_.push_back(it->first);
  }
  s.last = time;
  return false;
}

std::vector<LogFold::Folded> LogFold::Flush() {
  std::vector<Folded> out;
  out.reserve(pending_.size());
  for (const std::string& key : pending_) {
    Seen& s = seen_.at(key);
    out.push_back({s.level, key.substr(1), s.count, s.first, s.last});
    s.count = 0;
  }
  pending_.clear();
  return out;
}

std::string LogFold::Describe(const Folded& f) {
  if (f.count == 1) {
    return fmt::format("{}: {} (repeated once, at {:.2f} s)", engine::ToString(f.level), f.text,
                       f.first);
  }
  return fmt::format("{}: {} (repeated {} times, {:.2f} s to {:.2f} s)", engine::ToString(f.level),
                     f.text, f.count, f.first, f.last);
}

}  // namespace app
