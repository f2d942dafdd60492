/*
 * Keeps components in joining order; each stores its own index under slot_, with ~0u for absent,
 * so joining and leaving need no search.
 */
#include "engine/core/step_list.h"

#include "engine/core/component.h"

namespace engine {

void StepList::Add(Component& c) {
  if (c.listSlot_[slot_] != ~0u) return;
  c.listSlot_[slot_] = static_cast<uint32_t>(items_.size());
  items_.push_back(&c);
}

void StepList::Remove(Component& c) {
  uint32_t i = c.listSlot_[slot_];
  if (i == ~0u) return;
  items_[i] = nullptr;
  c.listSlot_[slot_] = ~0u;
  ++holes_;
}

void StepList::CloseHoles() {
  std::size_t out = 0;
  for (Component* c : items_) {
    if (c == nullptr) continue;
    // With [A, hole, B], B's index drops from 2 to 1.
    c->listSlot_[slot_] = static_cast<uint32_t>(out);
    items_[out++] = c;
  }
  items_.resize(out);
  holes_ = 0;
}

}  // namespace engine
