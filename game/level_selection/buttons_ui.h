/*
 * Pairs the two sprites of a level button and describes the pair to the engine's record codec, so
 * that a list of pairs can be a component field.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "engine/meta/assets.h"
#include "engine/meta/record_codec.h"

namespace game {

// The two looks of one level button.
struct ButtonsUI {
  engine::AssetRef<engine::Sprite> unpressed_sprite;
  engine::AssetRef<engine::Sprite> pressed_sprite;
};

}  // namespace game

// Scene data: {"unpressed_sprite": "level1", "pressed_sprite": "level1_pressed"}.
template <>
struct engine::RecordLayout<game::ButtonsUI> {
  static constexpr std::string_view name = "level button sprites";
  static constexpr auto keys =
      std::make_tuple(engine::Key("unpressed_sprite", &game::ButtonsUI::unpressed_sprite, true),
                      engine::Key("pressed_sprite", &game::ButtonsUI::pressed_sprite, true));
};

// Keep this specialization beside the struct: it must be visible before the codec is first
// instantiated for ButtonsUI.
template <>
struct engine::FieldCodec<game::ButtonsUI> : engine::RecordCodec<game::ButtonsUI> {};
