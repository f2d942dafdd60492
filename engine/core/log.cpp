/*
 * Counts each log line by level and passes it to the registered listeners in the order they were
 * added. Adding or removing a listener replaces the whole list instead of editing it. The Debug
 * functions forward to the current engine's log and drop the text when there is none.
 */
#include "engine/core/log.h"

#include "engine/core/engine.h"

namespace engine {

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
  ++counts_[static_cast<int>(level)];
  // Keeps this list alive if a listener replaces listeners_ during the walk; one removed meanwhile
  // still gets this line.
  const std::shared_ptr<const Listeners> snapshot = listeners_;
  for (const auto& [id, l] : *snapshot) l(level, text);
}

int Log::AddListener(Listener l) {
  auto next = std::make_shared<Listeners>(*listeners_);
  next->emplace_back(nextId_, std::move(l));
  listeners_ = std::move(next);
  return nextId_++;
}

void Log::RemoveListener(int id) {
  auto next = std::make_shared<Listeners>(*listeners_);
  std::erase_if(*next, [id](const auto& p) { return p.first == id; });
  listeners_ = std::move(next);
}

void Debug::Log(const std::string& text) {
  if (Engine* e = Engine::CurrentOrNull()) e->log().Write(LogLevel::Info, text);
}
void Debug::LogWarning(const std::string& text) {
  if (Engine* e = Engine::CurrentOrNull()) e->log().Write(LogLevel::Warning, text);
}
void Debug::LogError(const std::string& text) {
  if (Engine* e = Engine::CurrentOrNull()) e->log().Write(LogLevel::Error, text);
}

}  // namespace engine
