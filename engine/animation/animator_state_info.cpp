/*
 * Matches a state by its name, with or without the base layer's prefix, and hashes names to 32
 * bits.
 */
#include "engine/animation/animator_state_info.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  // An unnamed state matches nothing, not even an empty query.
  if (name.empty()) return false;
  if (stateName == name) return true;
  constexpr std::string_view layer = "Base Layer.";
  return stateName.size() == layer.size() + name.size() && stateName.starts_with(layer) &&
         stateName.substr(layer.size()) == name;
}

int AnimatorStateInfo::StringToHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
