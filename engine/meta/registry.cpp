#include "engine/meta/registry.h"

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

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo& Registry::Of(const std::type_info& type, uint32_t steps,
                             std::function<std::unique_ptr<Component>()> create,
                             std::function<std::unique_ptr<Component>(const Component&)> clone) {
  std::lock_guard lock(mutex_);
  auto& slot = byType_[std::type_index(type)];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = type.name();
    slot->type = std::type_index(type);
    slot->steps = steps;
    slot->create = std::move(create);
    slot->clone = std::move(clone);
  }
  return *slot;
}

std::vector<std::string> Registry::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [n, t] : byName_) out.push_back(n);
  return out;
}

}  // namespace engine
