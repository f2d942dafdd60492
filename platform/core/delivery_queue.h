#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace platform {

// Where an answer of an outside service is delivered. Real SDKs call back from their own
// threads; a stand-in whose world says so delivers in the off-main-thread slot, which the
// platform step drains before the main-thread slot and before any of the game's steps, with
// Services::onMainThread() false while it runs.
enum class DeliverySlot { OffMainThread, MainThread };

// The one queue of due answers of every stand-in, ordered by simulated time, then by the order
// they were posted (an ordered map: posting and delivering cost O(log n) each; the earliest due
// time is kept, so a frame with nothing due costs one comparison). A delivery may name the object
// it is for; it is dropped when that object is gone by the time it falls due.
class DeliveryQueue {
 public:
  // `due`: unscaled seconds since launch. `target`: the object that asked (null: the launch).
  void Post(double due, DeliverySlot slot, engine::HandleId target, std::function<void()> call);
  // Runs every delivery due at `now`, off-main-thread slot first; `onMainThread` is set for each
  // delivery's slot while it runs. Deliveries posted while draining wait for the next drain, so
  // no answer arrives inside the call that asked. A delivery that throws is reported to
  // `onFailure` (with its message) and the drain goes on: nothing an answer does escapes into
  // the frame.
  void Drain(double now, bool& onMainThread,
             const std::function<void(const std::string&)>& onFailure = {});

  // Whether a drain at `now` would deliver anything: the earliest waiting answer is due.
  bool AnyDue(double now) const {
    return !entries_.empty() && earliest_ <= now + engine::kTimeEpsilon;
  }

  std::size_t size() const { return entries_.size() + deferred_.size(); }
  bool empty() const { return size() == 0; }

 private:
  struct Key {
    int slot = 0;
    double due = 0.0;
    uint64_t sequence = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    engine::HandleId target;
    std::function<void()> call;
  };
  // The earliest due time of `entries_` (meaningless while it is empty).
  void NoteEarliest();

  std::map<Key, Entry> entries_;
  double earliest_ = 0.0;
  std::vector<std::pair<Key, Entry>> deferred_;  // posted while draining
  uint64_t nextSequence_ = 0;
  bool draining_ = false;
};

}  // namespace platform
