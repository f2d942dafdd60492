#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace engine {

class Component;
struct OperationInfo;

// Delayed calls and repeating timers by operation name, counted in scaled time. They fire even
// on a disabled component or an inactive object, and die with their component.
//
// Calls live in slots. A min-heap of (due, sequence, slot) orders them; an entry whose slot was
// cancelled or rescheduled since is stale and dropped when it surfaces. Each target's calls are
// linked through their slots from the target, so cancelling touches only that target's calls.
class Invoker {
 public:
  explicit Invoker(const Time& time) : time_(&time) {}

  // Returns false (and schedules nothing) when the component's class has no such operation.
  bool Schedule(Component& target, std::string_view operation, double delay, double repeat);
  void Cancel(Component& target);
  void Cancel(Component& target, std::string_view operation);
  bool IsInvoking(const Component& target) const;
  bool IsInvoking(const Component& target, std::string_view operation) const;

  // Fires the calls that are due, earliest first, then in scheduling order: those scheduled
  // before this pass began, or with `before`, those scheduled before `mark()` returned it. A
  // call fires at most once per frame. Nothing fires while the time scale is 0.
  // Inline: most frames have no call due, and then the pass does nothing.
  void FireDue() {
    if (!heap_.empty() && heap_.front().due <= time_->time + kTimeEpsilon) FireDue(nextSeq_);
  }
  void FireDue(uint64_t before);
  // The sequence number the next scheduled call will get.
  uint64_t mark() const { return nextSeq_; }
  std::size_t count() const { return live_; }

 private:
  static constexpr uint32_t kNone = ~0u;  // no slot: the end of a target's list
  struct Call {
    Handle<Component> target;
    const OperationInfo* op = nullptr;
    double due = 0.0;
    double repeat = 0.0;
    uint64_t seq = 0;  // 0: the slot is free
    int64_t firedFrame = -1;
    uint32_t prev = kNone;  // the same target's calls
    uint32_t next = kNone;
  };
  struct Due {
    double due;
    uint64_t seq;
    uint32_t slot;
  };
  struct Later {  // heap order: the greater element is due later
    bool operator()(const Due& a, const Due& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };

  void Push(uint32_t slot);
  // `target` is the call's target, or null once it is gone.
  void Release(uint32_t slot, Component* target);
  void CompactHeap();

  const Time* time_;  // not owning: the engine's clock
  std::vector<Call> slots_;
  std::vector<uint32_t> free_;
  std::vector<Due> heap_;
  std::size_t live_ = 0;
  uint64_t nextSeq_ = 1;
  bool firing_ = false;  // the heap holds popped entries aside: no compaction now
};

}  // namespace engine
