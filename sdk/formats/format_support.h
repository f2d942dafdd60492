#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/launch_instance.h"

namespace sdk {

class Kavaro;

// The launch's SDK component (present from the splash scene on, for the whole run) and the SDK
// log the managers write through.
Kavaro& Sdk();
void Log(const std::string& message);

// The launch's one manager of type T, found among the scene's objects on first use.
template <class T>
engine::Handle<T>& ManagerInstance() {
  return engine::LaunchInstanceOrFind<T>();
}

// For a manager's Awake: the first of its type takes the instance and the facade's slot; a
// later copy destroys its own object and answers false.
template <class T>
bool ClaimManager(T& self, engine::Handle<engine::Component>& slot) {
  auto& instance = ManagerInstance<T>();
  if (instance && instance.Get() != &self) {
    self.engine().Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  slot = &self;
  return true;
}

// The growing delay of the format managers' reloads: the attempt counter goes up by one and
// the delay is 2^min(6, counter) seconds (2, 4, ..., 64, 64, ...). The counter is never reset.
inline double NextRetryDelay(int& attempt) {
  ++attempt;
  return std::pow(2.0, static_cast<double>(std::min(6, attempt)));
}

// A paid value the managers count: a number from 0 to kMaxImpressionUsd US dollars. Anything
// else is a broken report and is logged and dropped, never added to the revenue.
inline constexpr double kMaxImpressionUsd = 1000.0;
inline bool SanePaidValue(double usd) {
  return std::isfinite(usd) && usd >= 0.0 && usd <= kMaxImpressionUsd;
}

// The frame a manager raised a flag in: its frame step acts on the flag from the next frame on,
// so a caller's callback never runs in the frame of the close (or of the call) that raised it.
class RaisedFrame {
 public:
  void Mark(int64_t frame) { frame_ = frame; }
  bool Passed(int64_t frame) const { return frame > frame_; }

 private:
  int64_t frame_ = -1;
};

// Ad network callbacks may arrive on the network's own thread. There a manager only queues the
// work; its frame step runs the queue on the main thread, in arrival order.
class MainThreadInbox {
 public:
  // Runs `work` now on the main thread, else queues it.
  void Run(std::function<void()> work);
  void Drain() {
    if (!queued_.empty()) DrainQueued();
  }
  bool empty() const { return queued_.empty(); }

 private:
  void DrainQueued();
  std::vector<std::function<void()>> queued_;
};

}  // namespace sdk
