#pragma once

#include <filesystem>
#include <streambuf>
#include <string>
#include <vector>

namespace app {

// The trace file's stream buffer: a file written in large blocks, which remembers why the system
// refused a write (a full disk, a file-size limit) as the write returned it. After a refusal it
// drops what comes, so a run goes on at the same pace without its trace.
class TraceFile : public std::streambuf {
 public:
  TraceFile();
  ~TraceFile() override;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // Creates the file, or empties it; false when it cannot be opened for writing.
  bool Open(const std::filesystem::path& file);
  // Writes what is buffered; false once a write failed.
  bool Flush();
  // Why the first refused write failed ("File too large"); empty while none did.
  const std::string& failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool WriteAll(const char* data, std::size_t size);

  int fd_ = -1;
  std::vector<char> buffer_;
  std::string failure_;
};

}  // namespace app
