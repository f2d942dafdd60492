/*
 * Turns the content's store page text into a checked StorePages value. Parse errors and shape
 * errors both leave as ContentError with the file's origin and path, so callers see either a
 * complete pair of addresses or none.
 */
#include "game/menus/store_pages.h"

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/json/json_text.h"

namespace game {

std::optional<StorePages> StorePages::FromContent(const engine::Content& content) {
  const std::optional<std::string> text = content.Text(kResource);
  if (!text) return std::nullopt;
  const std::string file = content.origin() + "/" + kFile;
  nlohmann::json j;
  try {
    j = engine::ParseJsonText(*text);
  } catch (const engine::JsonTextError& e) {
    throw engine::ContentError(file, e.place(), e.what());
  }
  if (!j.is_object()) throw engine::ContentError(file, "", "expected an object");
  // Unknown keys are rejected before the required ones are read, so a misspelt "gamepage" is
  // reported under its own name and not as a missing gamePage.
  for (const auto& [key, value] : j.items()) {
    if (key != "gamePage" && key != "developerPage") {
      throw engine::ContentError(file, key, "unknown key (expected gamePage, developerPage)");
    }
  }
  StorePages pages;
  auto read = [&](const char* key, std::string& out) {
    // contains() has to come first: operator[] on a non-const json object would insert a null for
    // a missing key.
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
      throw engine::ContentError(file, key, "expected an address (a non-empty text)");
    }
    out = j[key].get<std::string>();
  };
  read("gamePage", pages.gamePage);
  read("developerPage", pages.developerPage);
  return pages;
}

}  // namespace game
