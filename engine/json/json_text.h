#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A JSON text that cannot be read: why, and where (1-based line and column; columns count
// characters, not bytes).
class JsonTextError : public std::runtime_error {
 public:
  JsonTextError(std::size_t line, std::size_t column, const std::string& what);
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }
  // "line 2 column 14"
  std::string place() const;

 private:
  std::size_t line_;
  std::size_t column_;
};

// Arrays and objects may nest this many levels deep (the outermost value is level 1).
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses a JSON text strictly. A leading UTF-8 byte-order mark is skipped. A NUL byte anywhere,
// syntax errors (invalid UTF-8 included), numbers too large for a double, nesting deeper than
// kMaxJsonDepth and a key given twice in one object raise JsonTextError naming the line and column;
// nothing else escapes.
nlohmann::json ParseJsonText(std::string_view text);

// The line and column of the byte at `offset` (0-based) of `text`.
std::pair<std::size_t, std::size_t> JsonLineColumn(std::string_view text, std::size_t offset);

}  // namespace engine
