#pragma once

#include <stdexcept>
#include <string>

namespace app {

// A script that cannot be read or parsed: "FILE:LINE:COLUMN: what was expected".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, int column, const std::string& what);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string file_;
  int line_;
  int column_;
  std::string detail_;
};

}  // namespace app
