#include "app/launch/prefs_trace.h"

#include <fmt/format.h>

#include <string>

namespace app {

using Kind = engine::PrefsChange::Kind;

engine::Trace::Fields PrefsRecord(const engine::PrefsChange& change) {
  engine::Trace::Fields f = engine::Trace::Fields::object();
  switch (change.kind) {
    case Kind::Int:
      f["key"] = change.key;
      f["type"] = "int";
      f["value"] = std::get<int>(change.value);
      break;
    case Kind::Float:
      f["key"] = change.key;
      f["type"] = "float";
      // The shortest text that reads back as the same float: 0.1f is written 0.1.
      f["value"] = std::stod(fmt::format("{}", std::get<float>(change.value)));
      break;
    case Kind::String:
      f["key"] = change.key;
      f["type"] = "string";
      f["value"] = std::get<std::string>(change.value);
      break;
    case Kind::Delete:
      f["key"] = change.key;
      f["deleted"] = true;
      break;
    case Kind::DeleteAll:
      f["all"] = true;
      f["deleted"] = true;
      break;
  }
  if (!change.lost.empty()) f["lost"] = change.lost;
  return f;
}

void TracePrefs(engine::Engine& engine) {
  // The store belongs to the engine and goes before the engine's trace does.
  engine.prefs().SetObserver([trace = &engine.trace()](const engine::PrefsChange& change) {
    if (trace->enabled()) trace->Record("prefs", PrefsRecord(change));
  });
}

}  // namespace app
