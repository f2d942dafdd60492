#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace app {

// Small reads of the scene tree shared by the story and level players.

// The first active child of an object, or null.
engine::GameObject* ActiveChild(const engine::GameObject& o);

// Appends what `o.Path()` returns (names from the root down, separated by '/') to `out`,
// without building a string per level of the tree.
void AppendPath(std::string& out, const engine::GameObject& o);

// Whether `path` is what `o.Path()` returns, compared name by name without building it.
bool PathIs(const engine::GameObject& o, std::string_view path);

// Makes `out` read `prefix`, the path of `o` and `suffix`. Text that already reads so is left
// as it is; otherwise it is written again in `out`'s own storage.
void SetToPath(std::string& out, std::string_view prefix, const engine::GameObject& o,
               std::string_view suffix = {});

}  // namespace app
