#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;

// A line reaches the listeners as they stood when it was written: one a listener adds hears
// from the next line on, one it removes still hears this line and no later one, and a line
// written from inside a listener sees the list as changed so far.
TEST(LogTest, ListenersChangedWhileALineIsDeliveredTakeEffectFromTheNextLine) {
  Log log;
  std::vector<std::string> heard;
  int second = 0;
  int first = 0;
  first = log.AddListener([&](LogLevel, const std::string& text) {
    heard.push_back("first:" + text);
    if (text == "one") {
      log.RemoveListener(second);
      log.AddListener([&](LogLevel, const std::string& t) { heard.push_back("third:" + t); });
      log.Write(LogLevel::Info, "nested");
    }
  });
  second = log.AddListener(
      [&](LogLevel, const std::string& text) { heard.push_back("second:" + text); });
  log.Write(LogLevel::Warning, "one");
  log.Write(LogLevel::Info, "two");
  log.RemoveListener(first);
  log.Write(LogLevel::Info, "three");
  const std::vector<std::string> expected = {"first:one",  "first:nested", "third:nested",
                                             "second:one", "first:two",    "third:two",
                                             "third:three"};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(log.count(LogLevel::Info), 3u);
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

}  // namespace
