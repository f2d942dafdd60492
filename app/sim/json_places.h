#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace app::sim {

// Where each value and each key of a JSON text lies, by the place names the readers use
// ("skill.aimErrorDegrees", "device.categorical[2].weight"), so that a reader can name the line
// and column of a value it refuses. The text must already have parsed.
class JsonPlaces {
 public:
  explicit JsonPlaces(std::string_view text);

  // "line 3 column 14" of the value at `place` (of the key when `key` and the place is an
  // object member); line 1 column 1 when the place is unknown.
  std::pair<std::size_t, std::size_t> LineColumn(const std::string& place, bool key = false) const;

 private:
  void Value(const std::string& place);
  void Skip();
  std::string String();

  std::string_view text_;
  std::size_t pos_ = 0;
  std::map<std::string, std::size_t> values_;
  std::map<std::string, std::size_t> keys_;
};

}  // namespace app::sim
