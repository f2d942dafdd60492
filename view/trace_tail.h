#pragma once

#include <deque>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace view {

// The latest trace lines, for the inspector: a stream that keeps its last lines and passes
// everything on to another stream (the trace file, or none).
class TraceTail : public std::streambuf {
 public:
  static constexpr std::size_t kKept = 4000;

  explicit TraceTail(std::shared_ptr<std::ostream> next) : next_(std::move(next)) {}
  const std::deque<std::string>& lines() const { return lines_; }
  // Lines written so far, and the number of the oldest one kept (lines()[0]).
  std::size_t total() const { return first_ + lines_.size(); }
  std::size_t first() const { return first_; }
  const std::shared_ptr<std::ostream>& next() const { return next_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void Take(const char* s, std::streamsize n);

  std::shared_ptr<std::ostream> next_;
  std::string line_;
  std::deque<std::string> lines_;
  std::size_t first_ = 0;
};

// The "kind" of a trace line ({"kind":"ad",...}); empty when it has none.
std::string TraceKind(const std::string& line);

}  // namespace view
