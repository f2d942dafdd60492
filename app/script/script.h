#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_action.h"

namespace engine {
class Registry;
}

namespace app {

// An input script: one action per line, each due at a time or a frame of a launch (see
// docs/script.md). Parse errors raise ScriptError naming the file, line and column.
class Script {
 public:
  Script() = default;

  // With a registry, `call` lines are checked against the registered component types: the type
  // and operation must exist and the arguments must fit.
  static Script Parse(std::string_view text, std::string fileName,
                      const engine::Registry* registry = nullptr);
  static Script Load(const std::filesystem::path& file, const engine::Registry* registry = nullptr);

  const std::string& file() const { return file_; }
  // In file order.
  const std::vector<ScriptAction>& actions() const { return actions_; }
  bool empty() const { return actions_.empty(); }

 private:
  std::string file_;
  std::vector<ScriptAction> actions_;
};

}  // namespace app
