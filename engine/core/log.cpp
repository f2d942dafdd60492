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

void Log::Write(LogLevel level, std::string text) {
  ++counts_[static_cast<int>(level)];
  // Listeners may add or remove listeners; walk a copy of the ids.
  auto snapshot = listeners_;
  for (auto& [id, l] : snapshot) l(level, text);
}

int Log::AddListener(Listener l) {
  listeners_.emplace_back(nextId_, std::move(l));
  return nextId_++;
}

void Log::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Debug::Log(std::string text) {
  if (Engine* e = Engine::CurrentOrNull()) e->log().Write(LogLevel::Info, std::move(text));
}
void Debug::LogWarning(std::string text) {
  if (Engine* e = Engine::CurrentOrNull()) e->log().Write(LogLevel::Warning, std::move(text));
}
void Debug::LogError(std::string text) {
  if (Engine* e = Engine::CurrentOrNull()) e->log().Write(LogLevel::Error, std::move(text));
}

}  // namespace engine
