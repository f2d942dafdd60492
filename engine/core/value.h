#pragma once

#include <string>
#include <variant>

#include "engine/core/handle.h"

namespace engine {

class GameObject;

// A simple argument for an operation called by name (from scene event bindings, delayed calls
// and scripts).
using Value = std::variant<std::monostate, bool, int, float, std::string, Handle<GameObject>>;

std::string DescribeValue(const Value& v);

}  // namespace engine
