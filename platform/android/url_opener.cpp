/*
 * Appends each requested URL to the UrlRecord in the current engine's state, then adds a trace
 * record only while tracing is enabled.
 */
#include "platform/android/url_opener.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"

namespace platform {

UrlRecord& UrlOpener::record() {
  return engine::Engine::Current().State<UrlRecord>();
}

void UrlOpener::OpenURL(std::string_view url) {
  engine::Engine& e = engine::Engine::Current();
  e.State<UrlRecord>().opened.emplace_back(url);
  if (e.trace().enabled()) e.trace().Record("url", {{"url", url}});
}

}  // namespace platform
