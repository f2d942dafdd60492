/*
 * Reads a whole regular file into memory, or explains why it can't. WhyNotInputFile returns an
 * empty string for a usable file and otherwise a phrase without the path, which ReadInputFile
 * throws as an InputFileError.
 */
#include "engine/text/input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string WhyNotInputFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Follows symbolic links, so a link to a regular file is accepted.
  const fs::file_status status = fs::status(file, ec);
  if (ec) {
    if (ec == std::errc::too_many_symbolic_link_levels) return "is a loop of symbolic links";
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
      return "no such file";
    }
    return "cannot be read: " + ec.message();
  }
  switch (status.type()) {
    case fs::file_type::regular:
      return {};
    case fs::file_type::not_found:
      return "no such file";
    case fs::file_type::directory:
      return "is a folder, not a file";
    default:
      return "is not a regular file (a FIFO, socket or device)";
  }
}

std::string ReadInputFile(const std::filesystem::path& file) {
  // The kind is checked before opening because fopen on a FIFO can block until a writer appears.
  if (std::string why = WhyNotInputFile(file); !why.empty()) throw InputFileError(why);
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) throw InputFileError("cannot be read: " + std::string(std::strerror(errno)));
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
    text.append(buffer, n);
    // A short read means end of file or an error, and ferror below tells them apart. A file of
    // exactly 65536 bytes takes a second read, which returns 0.
    if (n < sizeof buffer) break;
  }
  if (std::ferror(in.get())) {
    throw InputFileError("cannot be read: " + std::string(std::strerror(errno)));
  }
  return text;
}

}  // namespace engine
