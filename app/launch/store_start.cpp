/*
 * Describes the preferences store a run starts from, checks a chosen level against it, and makes
 * the temporary folder of a --fresh run. The description and the level check both take the
 * unlocked count from Unlocked, so they agree on a store without the key and on a null store: one
 * level.
 */
#include "app/launch/store_start.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cstdlib>

#include "app/launch/input_error.h"
#include "engine/prefs/preferences_store.h"
#include "game/level_selection/level_selection.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSessionKey = "SDKsessionNumber";  // the SDK's session count

// `path` with the user's home folder written "~".
std::string ShownPath(const fs::path& path) {
  const std::string text = path.string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    // The character after the prefix must be a slash: with HOME "/home/ann", "/home/ann/x" becomes
    // "~/x" while "/home/anna/x" stays whole.
    if (text.size() > h.size() && text.compare(0, h.size(), h) == 0 && text[h.size()] == '/') {
      return "~" + text.substr(h.size());
    }
  }
  return text;
}

// The levels the store has unlocked: the level selection starts a store without the key at 1.
int Unlocked(const engine::PreferencesStore* store) {
  const char* key = game::LevelSelection::kLevelsUnlockedKey;
  return store != nullptr && store->HasKey(key) ? store->GetInt(key) : 1;
}

}  // namespace

std::string StoreName(const std::optional<fs::path>& path, bool fresh) {
  if (!path) return "in memory";
  return fresh ? path->string() + " (--fresh: new, removed at the end)" : ShownPath(*path);
}

std::string DescribeStore(const engine::PreferencesStore* store,
                          const std::optional<fs::path>& path, bool fresh) {
  const int unlocked = Unlocked(store);
  // The store holds the sessions counted so far, and the coming launch is one more: 3 stored gives
  // session 4, and no store or no key gives session 1.
  const int session = (store != nullptr ? store->GetInt(kSessionKey, 0) : 0) + 1;
  return fmt::format("store {}: {} level{} unlocked, session {}", StoreName(path, fresh), unlocked,
                     unlocked == 1 ? "" : "s", session);
}

void CheckChosenLevel(const engine::PreferencesStore* store, int level, const std::string& what) {
  const int unlocked = Unlocked(store);
  if (level <= unlocked) return;
  throw InputError(fmt::format(
      "--level {}: level {} is locked; {} level{} unlocked in the {} (give --unlock-all to "
      "unlock every level in the store)",
      level, level, unlocked, unlocked == 1 ? " is" : "s are", what));
}

std::string UnlockAllLevels(engine::PreferencesStore& store) {
  store.SetInt(game::LevelSelection::kLevelsUnlockedKey, game::LevelSelection::kAllLevels);
  // Saved at once, before the message reports the levels as unlocked.
  store.Save();
  return fmt::format("--unlock-all: {} levels unlocked now", game::LevelSelection::kAllLevels);
}

FreshStoreFolder::FreshStoreFolder() {
  std::string pattern = (fs::temp_directory_path() / "onslaught-fresh-XXXXXX").string();
  // mkdtemp creates the folder and replaces the X characters inside pattern itself, so path_ can
  // be taken from it only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw InputError("--fresh: cannot make a temporary folder under " +
                     fs::temp_directory_path().string());
  }
  path_ = pattern;
}

FreshStoreFolder::~FreshStoreFolder() {
  // The error_code overload reports a failed removal through ec instead of throwing, which would
  // end the program from a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace app
