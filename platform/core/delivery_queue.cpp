/*
 * Holds answers in a map sorted by slot, due time and posting order, and runs those that are due
 * when drained. Posts made during a drain go to a side list and join the map afterwards, while
 * earliest_ is kept current so that idle frames can skip the drain.
 */
#include "platform/core/delivery_queue.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace platform {

void DeliveryQueue::Post(double due, DeliverySlot slot, engine::HandleId target,
                         std::function<void()> call) {
  Key key{static_cast<int>(slot), due, nextSequence_++};
  if (draining_) {
    deferred_.emplace_back(key, Entry{target, std::move(call)});
  } else {
    // The empty check matters because earliest_ starts at 0.0, which a later due time would never
    // undercut.
    if (entries_.empty() || due < earliest_) earliest_ = due;
    entries_.emplace(key, Entry{target, std::move(call)});
  }
}

void DeliveryQueue::NoteEarliest() {
  // Ordered by (slot, due, sequence): each slot's first entry is its earliest.
  earliest_ = std::numeric_limits<double>::infinity();
  for (int slot : {static_cast<int>(DeliverySlot::OffMainThread),
                   static_cast<int>(DeliverySlot::MainThread)}) {
    // The key sorts before any realistic due time in its slot, so lower_bound lands on the slot's
    // first entry, or on a later slot if this one is empty.
    const auto it = entries_.lower_bound(Key{slot, -1e300, 0});
    if (it != entries_.end() && it->first.slot == slot) {
      earliest_ = std::min(earliest_, it->first.due);
    }
  }
}

void DeliveryQueue::Drain(double now, bool& onMainThread,
                          const std::function<void(const std::string&)>& onFailure) {
  if (!AnyDue(now)) {  // nothing due, and nothing was deferred outside a drain
    onMainThread = true;
    return;
  }
  draining_ = true;
  for (int slot : {static_cast<int>(DeliverySlot::OffMainThread),
                   static_cast<int>(DeliverySlot::MainThread)}) {
    onMainThread = slot == static_cast<int>(DeliverySlot::MainThread);
    // Ordered by (slot, due, sequence): the first entry of the slot is its earliest.
    for (auto it = entries_.lower_bound(Key{slot, -1e300, 0});
         it != entries_.end() && it->first.slot == slot &&
         it->first.due <= now + engine::kTimeEpsilon;
         it = entries_.lower_bound(Key{slot, -1e300, 0})) {
      // Taken out of the map before the call, so an answer that throws is not run again.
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
  draining_ = false;
  onMainThread = true;
  for (auto& [key, entry] : std::exchange(deferred_, {})) entries_.emplace(key, std::move(entry));
  NoteEarliest();
}

}  // namespace platform
