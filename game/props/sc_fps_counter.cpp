/*
 * Averages the frame rate over an interval and draws it as a label. Update gathers the samples and
 * publishes `fps`; OnGUI and Readout both take their string from Text, which keeps the last one
 * made.
 */
#include "game/props/sc_fps_counter.h"

#include <fmt/format.h>

#include <bit>

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "engine/ui/gui.h"

namespace game {

engine::Handle<SC_FPSCounter>& SC_FPSCounter::Instance() {
  return engine::LaunchInstance<SC_FPSCounter>();
}

void SC_FPSCounter::Awake() {
  SC_FPSCounter* stored = Instance().Get();
  if (stored != nullptr && stored != this) {
    engine().Destroy(gameObject());
    return;
  }
  Instance() = engine::Handle<SC_FPSCounter>(this);
  engine().DontDestroyOnLoad(gameObject());
}

void SC_FPSCounter::Start() {
  timeleft = updateInterval;
  textStyle = TextStyle{180, true, "red"};
}

void SC_FPSCounter::Update() {
  const engine::Time& time = engine().time();
  timeleft -= time.deltaTime;
  // Dividing by zero is avoided by adding nothing for a zero deltaTime, though that frame still
  // counts in `frames`.
  if (time.deltaTime > 0.0f) accum += time.timeScale / time.deltaTime;
  ++frames;
  if (timeleft <= 0.0f) {
    // This is the mean of the per-frame rates, not frames over time: frames of 0.1 s and 0.4 s
    // give (10 + 2.5) / 2 = 6.25.
    fps = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
  }
}

void SC_FPSCounter::OnGUI() {
  engine::GUI::Label(engine::Rect{50, 50, 1000, 500}, Text());
}

std::string SC_FPSCounter::Readout() const {
  return Text();
}

const std::string& SC_FPSCounter::Text() const {
  // Comparing bits lets even a NaN match itself.
  const uint32_t bits = std::bit_cast<uint32_t>(fps);
  if (!textMade_ || bits != textFpsBits_) {
    text_ = fmt::format("{:.2f}FPS", fps);
    textFpsBits_ = bits;
    textMade_ = true;
  }
  return text_;
}

}  // namespace game
