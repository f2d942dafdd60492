/*
 * Composes the message that what() returns, while the constructor also keeps its parts for
 * separate reading.
 */
#include "app/script/script_error.h"

namespace app {

namespace {
// A line of 0 or less means no position, leaving just "FILE: what".
std::string Describe(const std::string& file, int line, int column, const std::string& what) {
  if (line <= 0) return file + ": " + what;
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}
}  // namespace

ScriptError::ScriptError(const std::string& file, int line, int column, const std::string& what)
    : std::runtime_error(Describe(file, line, column, what)),
      file_(file),
      line_(line),
      column_(column),
      detail_(what) {}

}  // namespace app
