#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Object;

// The slots behind handles. An object takes a slot when it is created and frees it when it is
// destroyed; the slot's generation changes every time, so old handles stop resolving.
class ObjectTable {
 public:
  ObjectTable() = default;
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  void Register(Object& object);
  void Unregister(Object& object);
  Object* Resolve(HandleId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  std::size_t LiveCount() const { return slots_.size() - free_.size(); }
  // How many objects have left the table: while it stands, no handle has gone null.
  uint64_t unregistered() const { return unregistered_; }

 private:
  struct Slot {
    Object* object = nullptr;  // not owning: objects are owned by their parent or scene
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  uint64_t unregistered_ = 0;
};

namespace detail {
// The object table of the engine running on this thread (set with it by Engine).
inline constinit thread_local const ObjectTable* currentObjects = nullptr;
}  // namespace detail

// The running engine's count of objects that left its table (ObjectTable::unregistered), or
// ~0 on a thread with no running engine.
inline uint64_t ObjectsUnregistered() {
  const ObjectTable* table = detail::currentObjects;
  return table == nullptr ? ~uint64_t{0} : table->unregistered();
}

inline Object* ResolveHandle(HandleId id) {
  const ObjectTable* table = detail::currentObjects;
  if (id.IsNull() || table == nullptr) return nullptr;
  return table->Resolve(id);
}

}  // namespace engine
