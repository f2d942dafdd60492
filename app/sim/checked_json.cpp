/*
 * Parses a JSON text once and then offers checks that callers apply value by value while walking
 * the tree. Each check takes the value together with its place, a path such as "a.b[2]" built by
 * the caller. A check either returns normally or ends in Fail, which turns the place into a line
 * and column and throws InputError.
 */
#include "app/sim/checked_json.h"

#include <fmt/format.h>

#include <cmath>

#include "app/launch/input_error.h"
#include "engine/json/json_text.h"
#include "engine/text/shown_text.h"

namespace app::sim {

namespace {

nlohmann::json ParseOrFail(const std::string& file, const std::string& text) {
  try {
    return engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    throw InputError(fmt::format("{}:{}:{}: {}", file, e.line(), e.column(), e.what()));
  }
}

}  // namespace

// Relies on the members' declaration order: file_ and text_ are already filled when the parse
// reads them, and the parse comes before places_, so a syntax error is thrown first.
CheckedJson::CheckedJson(std::string file, std::string text)
    : file_(std::move(file)),
      text_(std::move(text)),
      root_(ParseOrFail(file_, text_)),
      places_(text_) {}

std::string CheckedJson::Shown(double v) {
  return fmt::format("{}", v);
}

// Never returns, so the checks need no else branch after calling it. With atKey the position asked
// for is that of the key rather than its value.
void CheckedJson::Fail(const std::string& place, const std::string& expected, bool atKey) const {
  const auto [line, column] = places_.LineColumn(place, atKey);
  throw InputError(fmt::format("{}:{}:{}: {}: expected {}", file_, line, column,
                               place.empty() ? "the top level" : place, expected));
}

void CheckedJson::ExpectMap(const Json& j, const std::string& place) const {
  if (!j.is_object()) Fail(place, "an object");
}

void CheckedJson::ExpectObject(const Json& j, const std::string& place,
                               std::initializer_list<std::string_view> keys) const {
  ExpectMap(j, place);
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) {
      std::string list;
      for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
      Fail(Key(place, key),
           "one of the keys " + list + ", got the unknown key " + engine::ShownText(key), true);
    }
  }
}

double CheckedJson::Number(const Json& j, const std::string& place, double min, double max) const {
  if (!j.is_number()) Fail(place, fmt::format("a number from {} to {}", Shown(min), Shown(max)));
  const double v = j.get<double>();
  // NaN compares false with both bounds, so the range tests alone would let it through.
  if (!std::isfinite(v) || v < min || v > max) {
    Fail(place, fmt::format("a number from {} to {}, got {}", Shown(min), Shown(max), Shown(v)));
  }
  return v;
}

int CheckedJson::Integer(const Json& j, const std::string& place, int min, int max) const {
  // A float without a fraction counts as whole: 3.0 is accepted, 3.5 is refused.
  const bool whole = j.is_number_integer() ||
                     (j.is_number_float() && std::nearbyint(j.get<double>()) == j.get<double>());
  if (!whole) Fail(place, fmt::format("a whole number from {} to {}", min, max));
  // The range is tested as a double, before the cast, so 1e10 is refused instead of overflowing
  // int.
  const double v = j.get<double>();
  if (v < min || v > max) {
    Fail(place, fmt::format("a whole number from {} to {}, got {}", min, max, Shown(v)));
  }
  return static_cast<int>(v);
}

std::string CheckedJson::Text(const Json& j, const std::string& place) const {
  if (!j.is_string()) Fail(place, "a text");
  return j.get<std::string>();
}

}  // namespace app::sim
