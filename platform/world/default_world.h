#pragma once

#include <string_view>

namespace platform {

// The text of content/world.json, embedded at build time.
std::string_view DefaultWorldText();

}  // namespace platform
