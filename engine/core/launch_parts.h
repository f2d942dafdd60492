#pragma once

#include <functional>
#include <memory>

#include "engine/core/content_builder.h"

namespace engine {

class Content;
class Engine;
class PreferencesStore;
class Resources;

// What an engine is made with besides its configuration: the launch's content and the services
// built on it. The core only keeps them; engine/launch/launch_from.h fills them from a Content.
struct LaunchParts {
  std::shared_ptr<const Content> content;      // what Engine::content() returns
  std::shared_ptr<const Resources> resources;  // what Engine::resources() returns
  std::unique_ptr<const ContentBuilder> builder;
  // Makes the preferences store used until Engine::SetPrefs installs another.
  std::function<std::shared_ptr<PreferencesStore>()> makePrefs;
  // Runs last in the engine's construction, with the engine current: makes the launch's
  // per-frame systems, so they take their turns from the first frame on.
  std::function<void(Engine&)> compose;
};

}  // namespace engine
