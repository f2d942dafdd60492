/*
 * A stream buffer over a file descriptor. Characters collect in buffer_ until it is full or the
 * stream is flushed, then WriteAll passes them to the system. The first failure is kept in
 * failure_ and blocks later writes until Open succeeds again.
 */
#include "app/launch/trace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

constexpr std::size_t kBlock = 1 << 16;

}  // namespace

TraceFile::TraceFile() : buffer_(kBlock) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

TraceFile::~TraceFile() {
  Flush();
  if (fd_ >= 0) ::close(fd_);
}

bool TraceFile::Open(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The new file is opened before the old one is closed, so a failed Open leaves the current file
  // in use.
  if (fd < 0) return false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  failure_.clear();
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

bool TraceFile::WriteAll(const char* data, std::size_t size) {
  if (!failure_.empty()) return false;
  if (fd_ < 0) {
    failure_ = "not open";
    return false;
  }
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    // A signal may interrupt a write before any byte is taken, so it is tried again; a partial
    // write continues with the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure_ = n < 0 ? std::strerror(errno) : "no byte was written";
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TraceFile::Flush() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  const bool written = size == 0 ? failure_.empty() : WriteAll(pbase(), size);
  setp(buffer_.data(), buffer_.data() + buffer_.size());  // written or dropped
  return written;
}

TraceFile::int_type TraceFile::overflow(int_type c) {
  Flush();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  // Success is reported even after a refused write, so the stream keeps accepting characters.
  return traits_type::not_eof(c);
}

int TraceFile::sync() {
  return Flush() ? 0 : -1;
}

}  // namespace app
