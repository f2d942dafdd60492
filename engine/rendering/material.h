#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

// What a renderer draws with, as data: texture offsets by texture property name ("_MainTex").
// Nothing is drawn; the values are there to be read back.
struct Material {
  std::map<std::string, Vector2, std::less<>> textureOffsets;

  void SetTextureOffset(std::string_view name, Vector2 offset);
  // Zero for a texture property never set.
  Vector2 GetTextureOffset(std::string_view name) const;
};

}  // namespace engine
