#include "engine/rendering/camera.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/engine.h"

namespace engine {
namespace {

struct LiveCameras {
  std::vector<Handle<Camera>> list;  // enabled cameras, in the order they were enabled
  uint64_t changes = 1;              // moves with every change of `list`
  // What main() found, kept while the list, the engine's structure and its names (the tags) are
  // as they were then; `mainAt` 0: not read yet.
  uint64_t mainAt = 0;
  uint64_t structure = 0;
  uint64_t naming = 0;
  Handle<Camera> main;
};

}  // namespace

Camera* Camera::main() {
  Engine& engine = Engine::Current();
  LiveCameras& live = engine.State<LiveCameras>();
  if (live.mainAt == live.changes && live.structure == engine.structureVersion() &&
      live.naming == engine.namingVersion()) {
    Camera* kept = live.main.Get();
    if (kept != nullptr || live.main.id().IsNull()) return kept;  // else it is gone: read again
  }
  live.main = {};
  for (const Handle<Camera>& h : live.list) {
    Camera* c = h.Get();
    if (c != nullptr && c->CompareTag("MainCamera")) {
      live.main = h;
      break;
    }
  }
  live.mainAt = live.changes;
  live.structure = engine.structureVersion();
  live.naming = engine.namingVersion();
  return live.main.Get();
}

void Camera::OnEnable() {
  LiveCameras& live = engine().State<LiveCameras>();
  live.list.emplace_back(this);
  ++live.changes;
}

void Camera::OnDisable() {
  LiveCameras& live = engine().State<LiveCameras>();
  std::erase(live.list, Handle<Camera>(this));
  ++live.changes;
}

}  // namespace engine
