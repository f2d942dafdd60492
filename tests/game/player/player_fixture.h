#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/math/vector.h"
#include "game_fixture.h"

namespace gametest {

// Scenes of the player fixture content driven through the engine's input, one frame at a time.
class PlayerFixture : public GameFixture {
 protected:
  enum Scene { kRig = 0, kCameras = 1, kCreatures = 2 };

  void Load(Scene scene) { Start(FixtureDir("player"), scene); }

  engine::InputSystem& input() { return engine().State<engine::InputSystem>(); }
  // One frame whose input step runs `drive` (after the engine began the input frame).
  void Frame(std::function<void(engine::InputSystem&)> drive = {}) {
    engine().SetInputStep([this, drive] {
      if (drive) drive(input());
    });
    engine().RunFrame();
    engine().SetInputStep({});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames for `seconds` of game time.
  void Wait(double seconds) {
    const double until = engine().time().time + seconds;
    while (engine().time().time + engine::kTimeEpsilon < until) Frame();
  }
  // A finger that goes down, then moves by `delta` in the next frame.
  void Drag(int finger, engine::Vector2 from, engine::Vector2 delta) {
    Frame([=](engine::InputSystem& in) { in.TouchDown(finger, from); });
    Frame([=](engine::InputSystem& in) { in.TouchMove(finger, from + delta); });
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no such component at " + path);
    return *c;
  }
  int CountKind(std::string_view kind) const {
    int n = 0;
    for (const auto& r : const_cast<PlayerFixture*>(this)->records()) n += r["kind"] == kind;
    return n;
  }
};

}  // namespace gametest
