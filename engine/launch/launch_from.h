#pragma once

#include <memory>

#include "engine/core/launch_parts.h"

namespace engine {

class Content;

// The parts of a launch made from `content`: its scenes and templates are built by the scene
// builder, preferences are kept in memory until Engine::SetPrefs installs a file, and the
// engine's per-frame systems (input, UI, navigation, physics, animation, audio) are made with
// the engine. Use: `Engine engine(LaunchFrom(content), config);`.
LaunchParts LaunchFrom(std::shared_ptr<const Content> content);

}  // namespace engine
