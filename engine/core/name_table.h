#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Values by name for the few names a frame asks for many times (input buttons and axes): a
// flat list searched by length first, then by bytes, which beats a tree or a hash for a
// handful of short names. Names keep the order they were added in.
template <class T>
class NameTable {
 public:
  T* Find(std::string_view name) {
    for (auto& [key, value] : items_) {
      if (Same(key, name)) return &value;
    }
    return nullptr;
  }
  const T* Find(std::string_view name) const { return const_cast<NameTable*>(this)->Find(name); }
  // The value under `name`, added with `initial` when missing.
  T& FindOrAdd(std::string_view name, T initial = T{}) {
    if (T* found = Find(name)) return *found;
    return items_.emplace_back(std::string(name), std::move(initial)).second;
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }

 private:
  static bool Same(const std::string& key, std::string_view name) {
    return key.size() == name.size() && std::memcmp(key.data(), name.data(), name.size()) == 0;
  }

  std::vector<std::pair<std::string, T>> items_;
};

}  // namespace engine
