#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class PreferencesStore;
}

namespace app {

// What a run starts from in its preferences store, and the store-side checks of a launch's
// options: shared by every command that launches the game.

// "~/.local/share/onslaught/prefs.db", or for a --fresh store "PATH (--fresh: new, removed at
// the end)"; the user's home folder is written "~".
std::string StoreName(const std::optional<std::filesystem::path>& path, bool fresh);
// "store NAME: 3 levels unlocked, session 4": the levels the store has unlocked and the SDK
// session the run's first launch will be.
std::string DescribeStore(const engine::PreferencesStore* store,
                          const std::optional<std::filesystem::path>& path, bool fresh);
// Refuses (InputError naming --level) a story level the store has not unlocked; `store` is
// named as `what` ("store ~/.local/share/onslaught/prefs.db").
void CheckChosenLevel(const engine::PreferencesStore* store, int level, const std::string& what);
// Unlocks every story level in the store, as the game's own unlock does; says so
// ("--unlock-all: 10 levels unlocked now").
std::string UnlockAllLevels(engine::PreferencesStore& store);

// A new empty folder for a --fresh run's store, removed with everything in it when it goes.
class FreshStoreFolder {
 public:
  FreshStoreFolder();  // throws InputError naming --fresh
  ~FreshStoreFolder();
  FreshStoreFolder(const FreshStoreFolder&) = delete;
  FreshStoreFolder& operator=(const FreshStoreFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
