/*
 * Converts the --until text to a stop condition and back. Parse matches "quit" whole and the other
 * two by prefix, and throws InputError for anything else.
 */
#include "app/launch/stop_condition.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/launch/input_error.h"
#include "engine/text/shown_text.h"

namespace app {

StopCondition StopCondition::Parse(std::string_view text) {
  const std::string expected =
      "expected scene:NAME, time:SECONDS or quit, got " + engine::ShownText(text);
  StopCondition c;
  if (text == "quit") return c;
  if (text.starts_with("scene:")) {
    c.kind = Kind::Scene;
    c.scene = std::string(text.substr(6));
    if (c.scene.empty()) throw InputError("--until: " + expected);
    return c;
  }
  if (text.starts_with("time:")) {
    c.kind = Kind::Time;
    const std::string_view n = text.substr(5);
    // from_chars stops at the first character it cannot use, so p must reach the end: "5s" parses
    // 5 but is refused. It also accepts "inf" and "nan", which isfinite turns away.
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), c.seconds);
    if (n.empty() || ec != std::errc() || p != n.data() + n.size() || !std::isfinite(c.seconds) ||
        c.seconds < 0.0) {
      throw InputError("--until: " + expected + " (SECONDS is a number of at least 0)");
    }
    return c;
  }
  throw InputError("--until: " + expected);
}

std::string StopCondition::ToString() const {
  switch (kind) {
    case Kind::Scene:
      return "scene:" + scene;
    case Kind::Time: {
      std::ostringstream ss;
      ss << "time:" << seconds;
      return ss.str();
    }
    case Kind::Quit:
      return "quit";
  }
  // Reached only if kind holds a value outside the enum.
  return "quit";
}

}  // namespace app
