/*
 * Checks JSON values one at a time and hands them back as plain C++ values, throwing a DataError
 * at the first mismatch. Callers walk the document themselves and pass along the place of each
 * value, built up with Key() and Index(), so a message can say where the fault is. Each failed
 * check ends in Fail(), which never returns, so the code after a check may rely on it. The reader
 * holds only the file name and can serve many values.
 */
#include "platform/core/json_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/json/json_number.h"
#include "engine/json/json_text.h"
#include "engine/text/shown_text.h"
#include "platform/core/data_error.h"

namespace platform {

JsonReader::Json JsonReader::Parse(std::string_view text) const {
  try {
    return engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    Fail(e.place(), e.what());
  }
}

void JsonReader::Fail(const std::string& place, const std::string& what) const {
  throw DataError(file_, place, what);
}

void JsonReader::ExpectObject(const Json& j, const std::string& place,
                              std::initializer_list<std::string_view> keys) const {
  ExpectMap(j, place);
  // A linear search per key suits the short lists callers pass. The message lists the allowed keys
  // in the caller's order and is built only on failure.
  for (const auto& [k, v] : j.items()) {
    bool known = false;
    for (std::string_view key : keys) known = known || key == k;
    if (!known) {
      std::string list;
      for (std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
      Fail(Key(place, k), "unknown key (expected one of: " + list + ")");
    }
  }
}

void JsonReader::ExpectMap(const Json& j, const std::string& place) const {
  if (!j.is_object()) Fail(place, "expected an object");
}

void JsonReader::ExpectArray(const Json& j, const std::string& place) const {
  if (!j.is_array()) Fail(place, "expected an array");
}

double JsonReader::Number(const Json& j, const std::string& place) const {
  if (!j.is_number()) Fail(place, "expected a number");
  return j.get<double>();
}

double JsonReader::Number(const Json& j, const std::string& place, double min, double max) const {
  const double v = Number(j, place);
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!(v >= min && v <= max)) {
    const bool unbounded = max == std::numeric_limits<double>::infinity();
    auto text = [](double d) {
      std::string s = std::to_string(d);
      // `std::to_string` writes six decimals, so 0.500000 becomes "0.5". For 10.000000 the
      // trimming stops at the point, which the next line removes, leaving "10" and not "1".
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    Fail(place, unbounded ? "expected a number of at least " + text(min)
                          : "expected a number from " + text(min) + " to " + text(max));
  }
  return v;
}

int JsonReader::Integer(const Json& j, const std::string& place, int min, int max) const {
  // A value held as floating point is refused even when it is whole, such as 3.0.
  if (!j.is_number_integer()) Fail(place, "expected an integer");
  const std::optional<int> v = engine::JsonInteger<int>(j);
  // The empty result must be tested first, as `*v` is only valid when the number fits an int.
  if (!v || *v < min || *v > max) {
    Fail(place, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return *v;
}

bool JsonReader::Bool(const Json& j, const std::string& place) const {
  if (!j.is_boolean()) Fail(place, "expected true or false");
  return j.get<bool>();
}

std::string JsonReader::Text(const Json& j, const std::string& place) const {
  if (!j.is_string()) Fail(place, "expected a text");
  return j.get<std::string>();
}

std::size_t JsonReader::Choice(const Json& j, const std::string& place,
                               std::span<const std::string_view> names) const {
  std::string list;
  for (std::string_view n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
  if (!j.is_string()) Fail(place, "expected one of " + list);
  const std::string text = j.get<std::string>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return i;
  }
  Fail(place, "unknown value " + Shown(text) + " (expected one of " + list + ")");
}

std::string JsonReader::Key(const std::string& place, std::string_view key) {
  // A key from the file with bytes a message cannot show (or a very long one) is shown quoted.
  const bool plain = !key.empty() && key.size() <= engine::kShownChars &&
                     !engine::FirstInvalidUtf8(key) &&
                     std::none_of(key.begin(), key.end(), [](char c) {
                       // Where char is signed, the bytes of non-ASCII letters are negative and
                       // would pass for control characters without the cast.
                       return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '"';
                     });
  const std::string shown = plain ? std::string(key) : engine::ShownText(key);
  return place.empty() ? shown : place + "." + shown;
}

std::string JsonReader::Shown(std::string_view text) {
  return engine::ShownText(text);
}

std::string JsonReader::Index(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

}  // namespace platform
