#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Content;
}

namespace app {

// One move of the autopilot: click an object once enough time has passed and, optionally, once
// another object is active.
struct AutopilotStep {
  std::string click;                // path of the object to click
  double after = 0.0;               // seconds since the scene activated or since the step before
  std::optional<std::string> when;  // path of an object that must be active
};

// What the autopilot does in each scene, read from content/autopilot.json (see docs/cli.md):
//   {"idleSeconds": 10, "scenes": {"MainMenu": [{"click": "Canvas/Play", "after": 1.5}]}}
// Errors raise platform::DataError naming the file and place.
class AutopilotPlan {
 public:
  static constexpr double kDefaultIdleSeconds = 10.0;
  static constexpr const char* kFile = "autopilot.json";

  double idleSeconds = kDefaultIdleSeconds;
  std::map<std::string, std::vector<AutopilotStep>, std::less<>> scenes;

  // With `sceneNames`, every scene of the plan must be one of them.
  static AutopilotPlan Parse(std::string_view text, const std::string& fileName,
                             const std::vector<std::string>* sceneNames = nullptr);
  // The content's autopilot.json, checked against its build list; no file: an empty plan.
  static AutopilotPlan FromContent(const engine::Content& content);

  // The steps for a scene; empty when the plan has none.
  const std::vector<AutopilotStep>& StepsFor(std::string_view scene) const;
};

}  // namespace app
