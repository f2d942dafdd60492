/*
 * Keeps text assets in a sorted map keyed by name, filled from a folder or one text at a time.
 * FromDirectory lists the regular files, sorts them, turns their paths into names and reads the
 * contents; a failure throws, so the caller gets a complete set or none. Both ways of filling
 * check IsValidName, so the map holds only names that lookups accept.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, with no line-ending conversion; an empty file gives an
// empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ResourcesError("resource file '" + file.string() + "': cannot open");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ResourcesError("resource file '" + file.string() + "': cannot read");
  return text;
}

// Drops only the last extension: "levels/intro.json" becomes "levels/intro", and "a.tar.gz"
// becomes "a.tar".
std::string NameFor(const fs::path& relative) {
  fs::path withoutExtension = relative;
  withoutExtension.replace_extension();
  return withoutExtension.generic_string();
}

}  // namespace

// The ".." test looks for the two characters anywhere, so "a..b" is refused as well as "../a".
bool Resources::IsValidName(std::string_view name) {
  if (name.empty()) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  return name.find("..") == std::string_view::npos;
}

Resources Resources::FromDirectory(const fs::path& dir) {
  std::error_code error;
  if (!fs::is_directory(dir, error)) {
    throw ResourcesError("resource folder '" + dir.string() + "': not a readable folder" +
                         (error ? ": " + error.message() : ""));
  }
  // Sorted so that loading, and any clash report, does not depend on directory order.
  std::vector<fs::path> files;
  // A failed step ends the loop through `error`, not an exception; without the check after the
  // loop, a listing cut short would pass for a complete one.
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code statusError;
    if (it->is_regular_file(statusError)) files.push_back(it->path());
    if (statusError) {
      throw ResourcesError("resource file '" + it->path().string() + "': " + statusError.message());
    }
  }
  if (error) {
    throw ResourcesError("resource folder '" + dir.string() + "': cannot list: " + error.message());
  }
  std::sort(files.begin(), files.end());

  Resources resources;
  // Remembers which file claimed a name, so that a clash such as "a.json" and "a.txt" can report
  // both paths.
  std::map<std::string, fs::path, std::less<>> sources;
  for (const fs::path& file : files) {
    const std::string name = NameFor(file.lexically_relative(dir));
    if (!IsValidName(name)) {
      throw ResourcesError("resource file '" + file.string() + "': name '" + name +
                           "' cannot be looked up");
    }
    const auto [existing, inserted] = sources.emplace(name, file);
    if (!inserted) {
      throw ResourcesError("resource files '" + existing->second.string() + "' and '" +
                           file.string() + "' both have the name '" + name + "'");
    }
    resources.texts_.emplace(name, ReadFile(file));
  }
  return resources;
}

void Resources::AddText(std::string_view name, std::string text) {
  if (!IsValidName(name)) {
    throw std::invalid_argument("invalid resource name '" + std::string(name) + "'");
  }
  texts_.insert_or_assign(std::string(name), std::move(text));
}

// Returns a copy, so a later AddText does not change what the caller holds.
std::optional<std::string> Resources::LoadText(std::string_view name) const {
  if (!IsValidName(name)) return std::nullopt;
  const auto found = texts_.find(name);
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

bool Resources::Has(std::string_view name) const {
  return IsValidName(name) && texts_.find(name) != texts_.end();
}

std::vector<std::string> Resources::Names() const {
  std::vector<std::string> names;
  names.reserve(texts_.size());
  for (const auto& [name, text] : texts_) names.push_back(name);
  return names;
}

}  // namespace engine
