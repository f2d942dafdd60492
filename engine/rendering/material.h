#pragma once

#include <string>
#include <string_view>

#include "engine/core/name_table.h"
#include "engine/math/vector.h"

namespace engine {

// What a renderer draws with, as data: texture offsets by texture property name ("_MainTex").
// Nothing is drawn; the values are there to be read back.
struct Material {
  NameTable<Vector2> textureOffsets;

  void SetTextureOffset(std::string_view name, Vector2 offset);
  // Zero for a texture property never set.
  Vector2 GetTextureOffset(std::string_view name) const;
};

}  // namespace engine
