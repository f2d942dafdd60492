/*
 * Reads preferences through sentinel defaults: a sentinel coming back means no usable value, and
 * HasKey then separates an absent key, which is silent, from one of another type, which warns.
 */
#include "game/common/prefs_value.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"

namespace game {

namespace {

template <class T>
void WarnWrongType(std::string_view key, T def) {
  engine::Debug::LogWarning(fmt::format(
      "Preferences: \"{}\" holds a value of another type; reading {} instead", key, def));
}

}  // namespace

float ReadFloatPref(std::string_view key, float def) {
  const engine::PreferencesStore& prefs = engine::Engine::Current().prefs();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float value = prefs.GetFloat(key, nan);
  if (!std::isnan(value)) return value;
  if (prefs.HasKey(key)) WarnWrongType(key, def);
  return def;
}

int ReadIntPref(std::string_view key, int def) {
  const engine::PreferencesStore& prefs = engine::Engine::Current().prefs();
  constexpr int lo = std::numeric_limits<int>::min();
  constexpr int hi = std::numeric_limits<int>::max();
  const int a = prefs.GetInt(key, lo);
  // An absent key answers `lo` to the first read and `hi` to the second, so getting `lo` from both
  // means the lowest int is really stored.
  if (a != lo || prefs.GetInt(key, hi) == lo) return a;  // stored (even as the lowest int)
  if (prefs.HasKey(key)) WarnWrongType(key, def);
  return def;
}

}  // namespace game
