/*
 * Renders a Value as readable text, choosing the format by the alternative it holds.
 */
#include "engine/core/value.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"

namespace engine {

std::string DescribeValue(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const Handle<GameObject>& h) const {
      GameObject* o = h.Get();
      // A handle that yields no object prints like an empty value, while a string "null" keeps its
      // quotes and stays distinct.
      return o == nullptr ? "null" : o->Path();
    }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace engine
