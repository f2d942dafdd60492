#include "engine/rendering/camera.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/kept.h"

namespace engine {
namespace {

struct LiveCameras {
  std::vector<Handle<Camera>> list;  // enabled cameras, in the order they were enabled
  uint64_t changes = 1;              // moves with every change of `list`
  // What main() found, kept while the list, the engine's structure and its names (the tags) are
  // as they were then.
  Kept<Handle<Camera>, Changes::Structure | Changes::Naming | Changes::Own> main;
};

}  // namespace

Camera* Camera::main() {
  Engine& engine = Engine::Current();
  LiveCameras& live = engine.State<LiveCameras>();
  const auto find = [&live] {
    for (const Handle<Camera>& h : live.list) {
      Camera* c = h.Get();
      if (c != nullptr && c->CompareTag("MainCamera")) return h;
    }
    return Handle<Camera>();
  };
  const Handle<Camera>& found = live.main.Get(engine, live.changes, find);
  Camera* kept = found.Get();
  if (kept != nullptr || found.id().IsNull()) return kept;
  live.main.Forget();  // it is gone: read again
  return live.main.Get(engine, live.changes, find).Get();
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
