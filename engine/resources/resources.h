#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Raised when a resource folder cannot be loaded; the message names the folder or files.
class ResourcesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text assets shipped with the build, looked up by name without extension ("AdsConfig",
// "levels/intro"). Everything is held in memory: lookups never touch the filesystem.
class Resources {
 public:
  // Loads every regular file under `dir` (recursively). A file's name is its path relative to
  // `dir` with '/' separators and without its last extension. Throws ResourcesError when the
  // folder cannot be read, a file cannot be read, two files map to the same name, or a file's
  // name would not be addressable (see IsValidName).
  static Resources FromDirectory(const std::filesystem::path& dir);

  // A usable name: not empty, not absolute ('/' or '\' first, or a drive like "C:"), no "..".
  static bool IsValidName(std::string_view name);

  // Adds or replaces a text. Throws std::invalid_argument for an invalid name.
  void AddText(std::string_view name, std::string text);
  // nullopt for unknown or invalid names.
  std::optional<std::string> LoadText(std::string_view name) const;
  bool Has(std::string_view name) const;
  // All names, sorted.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
