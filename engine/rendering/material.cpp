#include "engine/rendering/material.h"

namespace engine {

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  textureOffsets.insert_or_assign(std::string(name), offset);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  auto it = textureOffsets.find(name);
  return it == textureOffsets.end() ? Vector2(0.0f) : it->second;
}

}  // namespace engine
