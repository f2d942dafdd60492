/*
 * Stores each scheduled call in a reusable slot and pushes a matching heap entry that decides when
 * it fires. Cancelling frees the slot but leaves the heap entry behind, so FireDue compares
 * sequence numbers before it trusts an entry. The slot's bookkeeping is finished before the
 * operation runs, because the operation may itself schedule or cancel calls.
 */
#include "engine/core/invoker.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_info.h"

namespace engine {

bool Invoker::Schedule(Component& target, std::string_view operation, double delay, double repeat) {
  const OperationInfo* op = target.type().FindOperation(operation);
  if (op == nullptr) {
    Debug::LogError("Trying to Invoke method: " + std::string(target.typeName()) + "." +
                    std::string(operation) + " couldn't be called.");
    return false;
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Call& c = slots_[slot];
  // A negative delay counts as 0. The new sequence number ties this slot to the entry Push makes.
  c = Call{Handle<Component>(target), op, time_->time + std::max(0.0, delay), repeat, nextSeq_++};
  c.next = target.firstCall_;
  if (c.next != kNone) slots_[c.next].prev = slot;
  target.firstCall_ = slot;
  ++live_;
  Push(slot);
  return true;
}

void Invoker::Push(uint32_t slot) {
  const Call& c = slots_[slot];
  heap_.push_back(Due{c.due, c.seq, slot});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Invoker::Release(uint32_t slot, Component* target) {
  Call& c = slots_[slot];
  if (c.prev != kNone) {
    slots_[c.prev].next = c.next;
  } else if (target != nullptr) {
    target->firstCall_ = c.next;
  }
  if (c.next != kNone) slots_[c.next].prev = c.prev;
  // The reset seq of 0 matches no heap entry, because nextSeq_ starts at 1.
  c = Call{};  // its heap entries are stale from now on
  free_.push_back(slot);
  --live_;
}

// With 10 live calls, the rebuild waits until the heap holds more than 2 * 10 + 64 = 84 entries.
void Invoker::CompactHeap() {
  // Stale entries only cost memory; drop them once they outnumber the live calls.
  if (firing_ || heap_.size() <= 2 * live_ + 64) return;
  std::erase_if(heap_, [this](const Due& d) { return slots_[d.slot].seq != d.seq; });
  std::make_heap(heap_.begin(), heap_.end(), Later{});
}

void Invoker::Cancel(Component& target) {
  for (uint32_t s = target.firstCall_; s != kNone;) {
    // Read before Release, which resets the slot and its links.
    const uint32_t next = slots_[s].next;
    Release(s, &target);
    s = next;
  }
  CompactHeap();
}

void Invoker::Cancel(Component& target, std::string_view operation) {
  for (uint32_t s = target.firstCall_; s != kNone;) {
    const uint32_t next = slots_[s].next;
    if (slots_[s].op->name == operation) Release(s, &target);
    s = next;
  }
  CompactHeap();
}

bool Invoker::IsInvoking(const Component& target) const {
  return target.firstCall_ != kNone;
}

bool Invoker::IsInvoking(const Component& target, std::string_view operation) const {
  for (uint32_t s = target.firstCall_; s != kNone; s = slots_[s].next) {
    if (slots_[s].op->name == operation) return true;
  }
  return false;
}

void Invoker::FireDue(uint64_t before) {
  if (time_->timeScale <= 0.0f) return;
  firing_ = true;
  const double now = time_->time + kTimeEpsilon;
  const int64_t frame = time_->frameCount;
  std::vector<Due> held;  // due, but scheduled too late for this pass or already fired this frame
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    const Due d = heap_.back();
    heap_.pop_back();
    Call& c = slots_[d.slot];
    if (c.seq != d.seq) continue;  // cancelled or rescheduled since
    if (d.seq >= before || c.firedFrame == frame) {
      // Kept out of the heap until the loop ends; pushed back now, the entry would surface again
      // and the loop would never finish.
      held.push_back(d);
      continue;
    }
    Component* target = c.target.Get();
    // Copied out because Release clears the slot, and an operation that schedules calls can grow
    // slots_ and leave c dangling.
    const OperationInfo* op = c.op;
    if (target == nullptr || c.repeat <= 0.0) {
      Release(d.slot, target);
    } else {
      // Advances from the old due time, not from now, so late frames cause no drift. Due at 1.0
      // with repeat 0.5, a call fired at time 2.2 becomes due at 1.5 and catches up by one firing
      // per frame.
      c.due += c.repeat;
      c.seq = nextSeq_++;
      c.firedFrame = frame;
      Push(d.slot);
    }
    if (target == nullptr) continue;
    try {
      op->call(*target, {});
    } catch (const std::exception& ex) {
      Debug::LogError(std::string(ex.what()) + " (in " + std::string(target->typeName()) + "." +
                      op->name + ")");
    }
  }
  for (const Due& d : held) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  firing_ = false;
  CompactHeap();
}

}  // namespace engine
