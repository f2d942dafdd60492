#pragma once

#include <cstdint>

namespace engine {

class Engine;

// The points of Engine::RunFrame at which per-frame systems take their turn, in frame order.
// docs/engine.md ("The frame") places each in the numbered steps.
enum class FramePoint : uint8_t {
  InputBegin,   // step 2, before the input step writes the frame's input
  InputClicks,  // step 2, after the input step: queued clicks are carried out
  Navigation,   // step 4, only while the time scale is above 0
  Physics,      // step 4, after navigation, only while the time scale is above 0
  Animation,    // step 7, after the late per-frame steps
  Audio,        // step 7, after animation
  GuiBegin,     // step 9, before the GUI steps
};
inline constexpr int kFramePointCount = 7;

// A per-launch system that the frame loop calls at the points it serves. It joins the loop when
// it is made as an `Engine::State<T>()` and takes part until the engine ends; at a point served
// by several systems they take their turn in the order they were made.
class FrameSystem {
 public:
  using Points = uint32_t;  // bit (1 << point) for each point served
  static constexpr Points Bit(FramePoint p) { return Points{1} << static_cast<int>(p); }

  virtual ~FrameSystem() = default;
  virtual Points framePoints() const = 0;
  // The system's turn at `point` of the frame `engine` runs.
  virtual void OnFramePoint(FramePoint point, Engine& engine) = 0;

 protected:
  FrameSystem() = default;
  FrameSystem(const FrameSystem&) = default;
  FrameSystem& operator=(const FrameSystem&) = default;
};

}  // namespace engine
