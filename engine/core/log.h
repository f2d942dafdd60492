#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
std::string_view ToString(LogLevel level);

// The debug log: plain text lines at three levels. Lines go to the trace and to whoever listens
// (the runner's progress view, tests).
class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;
  // The text is only lent to the listeners, which copy what they keep: a line logged as it
  // stands (a text kept by its writer) costs no copy.
  void Write(LogLevel level, const std::string& text);
  int AddListener(Listener l);
  void RemoveListener(int id);
  std::size_t count(LogLevel level) const { return counts_[static_cast<int>(level)]; }

 private:
  // Copied on change, so a line's walk holds the list as it stood when the line was written
  // (listeners may add or remove listeners) without copying every listener per line.
  using Listeners = std::vector<std::pair<int, Listener>>;
  std::shared_ptr<const Listeners> listeners_ = std::make_shared<const Listeners>();
  int nextId_ = 1;
  std::size_t counts_[3] = {0, 0, 0};
};

// The game's and SDK's way to write to the log of the engine running on this thread.
struct Debug {
  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
};

}  // namespace engine
