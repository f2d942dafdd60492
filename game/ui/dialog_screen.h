#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/record_codec.h"
#include "game/ui/screen_name.h"

namespace game {

// One dialog screen: its name and its scene object. Several entries may share a name; they are
// shown and hidden together.
struct DialogScreen {
  ScreenName _ScreenName = ScreenName::PauseScreen;
  engine::Handle<engine::GameObject> ScreenObject;
};

}  // namespace game

// Scene data: {"_ScreenName": "PauseScreen", "ScreenObject": "Canvas/PausePanel"}.
template <>
struct engine::RecordLayout<game::DialogScreen> {
  static constexpr std::string_view name = "dialog screen";
  static constexpr auto keys =
      std::make_tuple(engine::Key("_ScreenName", &game::DialogScreen::_ScreenName, true),
                      engine::Key("ScreenObject", &game::DialogScreen::ScreenObject, true));
  // A screen entry is only useful with its object.
  static std::optional<std::string> Validate(const nlohmann::json& j) {
    if (j["ScreenObject"].is_null()) return "\"ScreenObject\": a dialog screen needs its object";
    return std::nullopt;
  }
};

template <>
struct engine::FieldCodec<game::DialogScreen> : engine::RecordCodec<game::DialogScreen> {};
