#include "platform/core/delivery_queue.h"

#include <exception>

#include "engine/core/time.h"

namespace platform {

void DeliveryQueue::Post(double due, DeliverySlot slot, engine::HandleId target,
                         std::function<void()> call) {
  entries_.emplace(Key{static_cast<int>(slot), due, nextSequence_++},
                   Entry{target, std::move(call)});
}

void DeliveryQueue::Drain(double now, bool& onMainThread,
                          const std::function<void(const std::string&)>& onFailure) {
  const uint64_t end = nextSequence_;
  for (int slot : {static_cast<int>(DeliverySlot::OffMainThread),
                   static_cast<int>(DeliverySlot::MainThread)}) {
    onMainThread = slot == static_cast<int>(DeliverySlot::MainThread);
    // Ordered by (slot, due, sequence): the first entry of the slot is the earliest one.
    for (;;) {
      auto it = entries_.lower_bound(Key{slot, -1e300, 0});
      while (it != entries_.end() && it->first.slot == slot && it->first.sequence >= end) ++it;
      if (it == entries_.end() || it->first.slot != slot) break;
      if (it->first.due > now + engine::kTimeEpsilon) break;
      Entry e = std::move(it->second);
      entries_.erase(it);
      if (!e.target.IsNull() && engine::ResolveHandle(e.target) == nullptr) continue;
      try {
        e.call();
      } catch (const std::exception& ex) {
        if (onFailure) onFailure(ex.what());
      }
    }
  }
  onMainThread = true;
}

}  // namespace platform
