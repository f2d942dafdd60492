#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Reads a JSON data file strictly: every failure is a DataError naming the file and the place
// ("connectivity[2].at"), and objects may hold only the keys the caller lists.
class JsonReader {
 public:
  using Json = nlohmann::json;

  explicit JsonReader(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  // Parses with engine::ParseJsonText: syntax errors, numbers too large for a double, nesting
  // deeper than engine::kMaxJsonDepth and a key given twice name the line and column.
  Json Parse(std::string_view text) const;
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const;

  // `j` must be an object whose keys are all among `keys`.
  void ExpectObject(const Json& j, const std::string& place,
                    std::initializer_list<std::string_view> keys) const;
  // `j` must be an object (any keys).
  void ExpectMap(const Json& j, const std::string& place) const;
  void ExpectArray(const Json& j, const std::string& place) const;
  double Number(const Json& j, const std::string& place) const;
  double Number(const Json& j, const std::string& place, double min, double max) const;
  // Any JSON integer outside [min, max] is refused, 2^63 and above included.
  int Integer(const Json& j, const std::string& place, int min, int max) const;
  bool Bool(const Json& j, const std::string& place) const;
  std::string Text(const Json& j, const std::string& place) const;
  // The index of the text among `names`; the error lists them.
  std::size_t Choice(const Json& j, const std::string& place,
                     std::span<const std::string_view> names) const;

  // Places: Key("device", "screen") is "device.screen", Key("", "start") is "start",
  // Index("connectivity", 2) is "connectivity[2]".
  static std::string Key(const std::string& place, std::string_view key);
  static std::string Index(const std::string& place, std::size_t index);
  // A text from the file as a message shows it (engine::ShownText): quoted, escaped, cut.
  static std::string Shown(std::string_view text);

 private:
  std::string file_;
};

}  // namespace platform
