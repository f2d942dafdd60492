#pragma once

#include <memory>

#include "engine/content/content.h"

namespace app {

// The content folder as compiled into the program ("embedded:content"), read and checked once
// per process. Registers the component types first. Throws engine::ContentError for bad content.
std::shared_ptr<const engine::Content> EmbeddedContent();
engine::Content::Files EmbeddedContentFiles();

}  // namespace app
