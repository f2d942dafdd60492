/*
 * Walks a JSON text once, on construction, and notes the byte offset of its values and object keys
 * under their place names. Value calls itself for members and elements, while Skip and String move
 * the shared cursor pos_. LineColumn later turns a noted offset into a line and column. No grammar
 * is checked on the way, which is why the text must have parsed before.
 */
#include "app/sim/json_places.h"

#include "engine/json/json_text.h"

namespace app::sim {

JsonPlaces::JsonPlaces(std::string_view text) : text_(text) {
  // A byte-order mark is skipped as the parser skips it.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  Value("");
}

std::pair<std::size_t, std::size_t> JsonPlaces::LineColumn(const std::string& place,
                                                           bool key) const {
  const auto& map = key ? keys_ : values_;
  auto it = map.find(place);
  // An array element or the root has no key of its own, so its value's offset stands in.
  if (it == map.end() && key) it = values_.find(place);
  if (it == map.end() || it == values_.end()) return {1, 1};
  return engine::JsonLineColumn(text_, it->second);
}

void JsonPlaces::Skip() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                 text_[pos_] == '\r')) {
    ++pos_;
  }
}

std::string JsonPlaces::String() {
  std::string out;
  ++pos_;  // the opening quote
  while (pos_ < text_.size() && text_[pos_] != '"') {
    if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
      ++pos_;
      const char c = text_[pos_];
      if (c == 'u') {
        out += "\\u";  // kept escaped: places with such keys are rare and only need to differ
      } else if (c == 'n') {
        out += '\n';
      } else if (c == 't') {
        out += '\t';
      } else {
        out += c;
      }
      ++pos_;
      continue;
    }
    out += text_[pos_++];
  }
  ++pos_;  // the closing quote
  return out;
}

// Blanks before the value are skipped here; on return pos_ is just past the value, where the
// caller's loop looks for a comma or closing bracket.
void JsonPlaces::Value(const std::string& place) {
  Skip();
  if (pos_ >= text_.size()) return;
  // emplace keeps the first offset when a repeated key gives the same place again.
  values_.emplace(place, pos_);
  const char c = text_[pos_];
  if (c == '{') {
    ++pos_;
    for (;;) {
      Skip();
      if (pos_ >= text_.size() || text_[pos_] == '}') break;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      const std::size_t keyAt = pos_;
      const std::string key = String();
      const std::string member = place.empty() ? key : place + "." + key;
      keys_.emplace(member, keyAt);
      Skip();
      if (pos_ < text_.size() && text_[pos_] == ':') ++pos_;
      Value(member);
    }
    ++pos_;
  } else if (c == '[') {
    ++pos_;
    std::size_t index = 0;
    for (;;) {
      Skip();
      if (pos_ >= text_.size() || text_[pos_] == ']') break;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      // Only elements advance index, not commas: the third element of "a" is "a[2]".
      Value(place + "[" + std::to_string(index++) + "]");
    }
    ++pos_;
  } else if (c == '"') {
    String();
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != ']' && text_[pos_] != '}' &&
           text_[pos_] != ' ' && text_[pos_] != '\n' && text_[pos_] != '\r' &&
           text_[pos_] != '\t') {
      ++pos_;
    }
  }
}

}  // namespace app::sim
