#include "engine/content/json_text.h"

#include <optional>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// Builds nothing; only remembers where the parser gave up.
class ErrorFinder final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token,
                   const json::exception&) override {
    position_ = position;
    token_ = token;
    return false;
  }

  std::size_t position() const { return position_; }
  const std::string& token() const { return token_; }

 private:
  std::size_t position_ = 0;
  std::string token_;
};

// The offset of the first '[' or '{' of a valid JSON text that opens a level deeper than
// kMaxJsonDepth, if any.
std::optional<std::size_t> FirstTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

// The line and column of the byte at `offset` (0-based).
std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

JsonTextError::JsonTextError(std::size_t line, std::size_t column, const std::string& what)
    : std::runtime_error(what), line_(line), column_(column) {}

std::string JsonTextError::place() const {
  return "line " + std::to_string(line_) + " column " + std::to_string(column_);
}

json ParseJsonText(std::string_view text) {
  json parsed;
  try {
    parsed = json::parse(text);
  } catch (const json::parse_error& e) {
    // e.byte counts the bytes read, up to and including the offending one.
    const auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    const auto at = what.find("syntax error");
    throw JsonTextError(line, column, at == std::string::npos ? what : what.substr(at));
  } catch (const json::out_of_range&) {
    // A number too large for a double. The exception names no place, so read the text again to
    // find where the parser stopped: just after the number.
    ErrorFinder finder;
    json::sax_parse(text, &finder);
    const std::size_t end = finder.position();
    const std::size_t start = end >= finder.token().size() ? end - finder.token().size() : 0;
    const auto [line, column] = LineColumn(text, start);
    throw JsonTextError(line, column, "number " + finder.token() + " is out of range");
  }
  // Readers copy and check values recursively, so deep nesting would exhaust the stack.
  if (const auto deep = FirstTooDeep(text)) {
    const auto [line, column] = LineColumn(text, *deep);
    throw JsonTextError(line, column,
                        "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  return parsed;
}

}  // namespace engine
