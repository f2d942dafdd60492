#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Why an input file cannot be read, in words for its reader's message: "no such file", "is a
// folder, not a file", "is not a regular file (a FIFO, socket or device)", "is a loop of
// symbolic links", "cannot be read: Permission denied".
class InputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of a regular file (symbolic links followed). Anything else named by `file`
// raises InputFileError without opening it, so a FIFO never blocks the reader.
std::string ReadInputFile(const std::filesystem::path& file);

// The same check alone: why `file` is not a readable regular file, or an empty text when it is
// one.
std::string WhyNotInputFile(const std::filesystem::path& file);

}  // namespace engine
