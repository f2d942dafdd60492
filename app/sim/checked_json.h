#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/sim/json_places.h"

namespace app::sim {

// Reads one JSON input file of the simulator strictly: a syntax error, an unknown key, a value
// of the wrong shape or out of range is an InputError "FILE:LINE:COLUMN: PLACE: expected ...".
class CheckedJson {
 public:
  using Json = nlohmann::json;

  // Parses `text`; syntax errors are refused with their line and column.
  CheckedJson(std::string file, std::string text);

  const Json& root() const { return root_; }
  const std::string& file() const { return file_; }
  const std::string& text() const { return text_; }

  [[noreturn]] void Fail(const std::string& place, const std::string& expected,
                         bool atKey = false) const;
  // `j` must be an object whose keys are all among `keys`.
  void ExpectObject(const Json& j, const std::string& place,
                    std::initializer_list<std::string_view> keys) const;
  void ExpectMap(const Json& j, const std::string& place) const;
  double Number(const Json& j, const std::string& place, double min, double max) const;
  int Integer(const Json& j, const std::string& place, int min, int max) const;
  std::string Text(const Json& j, const std::string& place) const;

  static std::string Key(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
  }
  static std::string Index(const std::string& place, std::size_t i) {
    return place + "[" + std::to_string(i) + "]";
  }
  // A number as messages show it: 0.25, 3, 1e+20.
  static std::string Shown(double v);

 private:
  std::string file_;
  std::string text_;
  Json root_;
  JsonPlaces places_;
};

}  // namespace app::sim
