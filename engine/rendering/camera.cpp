#include "engine/rendering/camera.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

struct LiveCameras {
  std::vector<Handle<Camera>> list;  // enabled cameras, in the order they were enabled
};

}  // namespace

Camera* Camera::main() {
  for (const Handle<Camera>& h : Engine::Current().State<LiveCameras>().list) {
    Camera* c = h.Get();
    if (c != nullptr && c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  engine().State<LiveCameras>().list.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase(engine().State<LiveCameras>().list, Handle<Camera>(this));
}

}  // namespace engine
