/*
 * Opens the store links through the platform's URL opener, reading the addresses from the content
 * again on each call.
 */
#include "game/menus/common_script.h"

#include <optional>
#include <string>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/menus/store_pages.h"
#include "platform/android/url_opener.h"

namespace game {

namespace {

// The content's store pages; the content checks have read them before anything ran.
std::optional<StorePages> Pages() {
  std::optional<StorePages> pages = StorePages::FromContent(engine::Engine::Current().content());
  // Only an absent resource ends here with a warning; a malformed one throws from FromContent.
  if (!pages) {
    engine::Debug::LogWarning(std::string("No store pages in the content (") + StorePages::kFile +
                              "); nothing opened");
  }
  return pages;
}

}  // namespace

void CommonScript::RateUs() {
  if (const auto pages = Pages()) platform::UrlOpener::OpenURL(pages->gamePage);
  // Stored even when no page was opened. The key's presence stops the prompt LevelsController
  // shows after level 7.
  engine::Engine::Current().prefs().SetInt(kRateUsKey, 1);
}

void CommonScript::MoreApps() {
  if (const auto pages = Pages()) platform::UrlOpener::OpenURL(pages->developerPage);
}

}  // namespace game
