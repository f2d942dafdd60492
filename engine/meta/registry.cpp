/*
 * Provides the process-wide registry and its lookups by name, each made under the mutex.
 */
#include "engine/meta/registry.h"

namespace engine {

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // The map's std::less<> compares a string_view directly, so no temporary string is built.
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [n, t] : byName_) out.push_back(n);
  return out;
}

}  // namespace engine
