/*
 * Converts between KeyCode values and their text names through one table indexed by the enum's
 * numeric value, so both directions always agree.
 */
#include "engine/input/key_code.h"

#include <array>

namespace engine {
namespace {

// Entries must stand in the enum's declaration order: "A" is entry 17 because KeyCode::A is 17. A
// missing entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",      "Backspace", "Tab",        "Return",      "Escape",
    "Space",     "Delete",    "UpArrow",    "DownArrow",   "RightArrow",
    "LeftArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",  "A",          "B",           "C",
    "D",         "E",         "F",          "G",           "H",
    "I",         "J",         "K",          "L",           "M",
    "N",         "O",         "P",          "Q",           "R",
    "S",         "T",         "U",          "V",           "W",
    "X",         "Y",         "Z",          "Alpha0",      "Alpha1",
    "Alpha2",    "Alpha3",    "Alpha4",     "Alpha5",      "Alpha6",
    "Alpha7",    "Alpha8",    "Alpha9",     "Mouse0",      "Mouse1",
    "Mouse2",
};

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

std::string_view ToString(KeyCode key) {
  const auto i = static_cast<std::size_t>(key);
  // A negative value cast to size_t becomes huge, so this one comparison rejects both ends.
  return i < kNames.size() ? kNames[i] : std::string_view("None");
}

}  // namespace engine
