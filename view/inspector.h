#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/handle.h"
#include "view/trace_tail.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace view {

// What the person asks of the running launch from the inspector.
struct RunControls {
  bool paused = false;
  bool stepOnce = false;  // one frame while paused
  int speed = 1;          // engine frames per displayed frame
  float timeScale = 1.0f;
  bool timeScaleChanged = false;
};

// The Dear ImGui inspector beside the game (F1): the scene hierarchy with active flags, the
// selected object's components (read-only), the trace's tail filtered by kind, the SDK's state,
// the ads on screen, the scheduled notifications, and the run controls.
class Inspector {
 public:
  Inspector(SDL_Window* window, void* context);
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  bool visible() const { return visible_; }
  void Toggle() { visible_ = !visible_; }
  void Show(bool on) { visible_ = on; }
  // True when the inspector takes the event (a press or key over one of its windows).
  bool OnEvent(const SDL_Event& event);
  void Draw(engine::Engine& engine, const TraceTail* trace, RunControls& controls, int drawCalls);

 private:
  void Hierarchy(engine::GameObject& o);

  bool visible_ = false;
  engine::Handle<engine::GameObject> selected_;
  char filter_[64] = {};
  int sdkFrame_ = -1000;
  std::string sdk_;
};

}  // namespace view
