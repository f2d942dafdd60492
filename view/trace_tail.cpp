/*
 * Splits the characters written to it into lines for a bounded queue and forwards the same
 * characters to the next stream if there is one; overflow and xsputn both go through Take, so a
 * line may arrive in pieces.
 */
#include "view/trace_tail.h"

namespace view {

void TraceTail::Take(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) {
    if (s[i] == '\n') {
      lines_.push_back(std::move(line_));
      line_.clear();
      if (lines_.size() > kKept) {
        lines_.pop_front();
        // Counting the dropped line keeps line numbers steady: after 4001 lines, first_ is 1 and
        // total() is still 4001.
        ++first_;
      }
    } else {
      line_ += s[i];
    }
  }
}

TraceTail::int_type TraceTail::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  Take(&ch, 1);
  if (next_) next_->put(ch);
  return c;
}

std::streamsize TraceTail::xsputn(const char* s, std::streamsize n) {
  Take(s, n);
  if (next_) next_->write(s, n);
  return n;
}

int TraceTail::sync() {
  if (next_) next_->flush();
  return 0;
}

std::string TraceKind(const std::string& line) {
  const std::string key = "\"kind\":\"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  const std::size_t end = line.find('"', start);
  return end == std::string::npos ? std::string() : line.substr(start, end - start);
}

}  // namespace view
