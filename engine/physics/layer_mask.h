#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A set of layers as bits (bit n: layer n), and the layer names of the engine running on this
// thread: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", and whatever
// the game names with SetLayerName.
struct LayerMask {
  int value = 0;

  // The mask of the named layers; names no layer has are left out.
  template <class... Names>
  requires(sizeof...(Names) > 0 && (std::convertible_to<const Names&, std::string_view> &&
                                    ...)) static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  // The layer's number, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" when it has none.
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
