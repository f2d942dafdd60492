/*
 * Gives each registered object a slot and a fresh generation, and takes both back when the object
 * is destroyed. Freed slots are reused, last freed first, so the generation is what tells an old
 * handle from a new one.
 */
#include "engine/core/object_table.h"

#include <atomic>

#include "engine/core/object.h"

namespace engine {

namespace {
std::atomic<uint32_t> nextGeneration{1};

uint32_t NewGeneration() {
  uint32_t g = nextGeneration.fetch_add(1, std::memory_order_relaxed);
  // The counter has wrapped around to 0, which is reserved for the null handle.
  if (g == 0) g = nextGeneration.fetch_add(1, std::memory_order_relaxed);
  return g;
}
}  // namespace

void ObjectTable::Register(Object& object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.object = &object;
  s.generation = NewGeneration();
  object.id_ = HandleId{index, s.generation};
  object.table_ = this;
}

void ObjectTable::Unregister(Object& object) {
  HandleId id = object.id_;
  if (id.IsNull() || id.index >= slots_.size() || slots_[id.index].generation != id.generation) {
    return;
  }
  slots_[id.index] = Slot{};
  object.table_ = nullptr;
  free_.push_back(id.index);
  ++unregistered_;
}

}  // namespace engine

engine::Object::~Object() {
  if (table_ != nullptr) table_->Unregister(*this);
}
