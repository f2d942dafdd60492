#include "app/autopilot/scene_reading.h"

namespace app {

engine::GameObject* ActiveChild(const engine::GameObject& o) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    if (o.child(i).activeSelf()) return &o.child(i);
  }
  return nullptr;
}

void AppendPath(std::string& out, const engine::GameObject& o) {
  if (const engine::GameObject* parent = o.parent()) {
    AppendPath(out, *parent);
    out += '/';
  }
  out += o.name();
}

void SetToPath(std::string& out, std::string_view prefix, const engine::GameObject& o,
               std::string_view suffix) {
  out.assign(prefix);
  AppendPath(out, o);
  out += suffix;
}

}  // namespace app
