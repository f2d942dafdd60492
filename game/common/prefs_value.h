#pragma once

#include <string_view>

namespace game {

// Reads of preferences values the game keeps with one type. A value stored under the key with
// another type (a text where a volume belongs) reads as `def`, and a warning names the key.
float ReadFloatPref(std::string_view key, float def);
int ReadIntPref(std::string_view key, int def);

}  // namespace game
