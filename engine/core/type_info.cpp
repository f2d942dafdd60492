/*
 * Keeps one TypeInfo per C++ class for the whole process and finds a type's fields and operations
 * by exact name.
 */
#include "engine/core/type_info.h"

#include <map>
#include <mutex>

#include "engine/core/component_type.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const FieldInfo& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
  for (const OperationInfo& o : operations) {
    if (o.name == n) return &o;
  }
  return nullptr;
}

// The first call for a class fills its entry; later calls return that entry and ignore their
// steps, create and copy arguments.
const TypeInfo& TypeEntry(const std::type_info& type, uint32_t steps, ComponentFactory create,
                          ComponentCopier copy) {
  // Entries live for the process: components and registry lookups keep pointers to them.
  static std::mutex mutex;
  static std::map<std::type_index, std::unique_ptr<TypeInfo>> entries;
  std::lock_guard lock(mutex);
  auto& slot = entries[std::type_index(type)];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    // The lookup above has already added the slot, so size() counts it and the first entry gets
    // index 1.
    slot->index = static_cast<uint32_t>(entries.size());
    slot->name = type.name();
    slot->type = std::type_index(type);
    slot->steps = steps;
    slot->create = create;
    slot->clone = copy;
  }
  return *slot;
}

}  // namespace engine
