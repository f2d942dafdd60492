// Fuzzes the autopilot plan reader (app::AutopilotPlan::Parse), checked against the embedded
// content's scene names. A DataError is the expected answer to bad data; anything else escaping,
// or a sanitizer report, is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/autopilot_plan.h"
#include "app/launch/embedded_content.h"
#include "platform/core/data_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> scenes = [] {
    std::vector<std::string> names;
    const auto content = app::EmbeddedContent();
    for (std::size_t i = 0; i < content->sceneCount(); ++i) names.push_back(content->scene(i).name);
    return names;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    app::AutopilotPlan::Parse(text, "fuzz/autopilot.json", &scenes);
  } catch (const platform::DataError&) {
  }
  return 0;
}
