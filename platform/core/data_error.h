#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A data file (a world, an autopilot plan) that does not have the expected shape. The message
// reads "FILE: PLACE: WHAT", e.g. "world.json: connectivity[2].at: expected a number".
class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, const std::string& place, const std::string& what);
  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }

 private:
  std::string file_;
  std::string place_;
};

}  // namespace platform
