#pragma once

#include <optional>
#include <string>

namespace engine {
class Content;
}

namespace game {

// The addresses of the game's store page (rate) and of the developer's page (more games), kept
// in the content's text resource "store_pages" (text/store_pages.json):
//   {"gamePage": "https://...", "developerPage": "https://..."}
struct StorePages {
  static constexpr const char* kResource = "store_pages";
  static constexpr const char* kFile = "text/store_pages.json";

  std::string gamePage;
  std::string developerPage;

  // None when the content has no such resource; a resource of the wrong shape throws
  // engine::ContentError naming the file and the key.
  static std::optional<StorePages> FromContent(const engine::Content& content);
};

}  // namespace game
