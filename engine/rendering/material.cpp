/*
 * Stores and reads texture offsets by property name, adding an entry on set but not on get.
 */
#include "engine/rendering/material.h"

namespace engine {

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  textureOffsets.FindOrAdd(name) = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Vector2* offset = textureOffsets.Find(name);
  return offset != nullptr ? *offset : Vector2(0.0f);
}

}  // namespace engine
