// Fuzzes a whole short launch of the embedded content: the input is a world file and an input
// script separated by a line "---" (no such line: all world). Bad files must be refused with their
// own errors (DataError, ScriptError); a launch of good ones runs up to 5 simulated seconds with
// the autopilot, its store in memory and its trace serialised. Anything else escaping, or a
// sanitizer report, is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "app/launch/app.h"
#include "app/launch/embedded_content.h"
#include "app/script/script.h"
#include "app/script/script_error.h"
#include "engine/meta/registry.h"
#include "platform/core/data_error.h"
#include "platform/world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto content = app::EmbeddedContent();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find("\n---\n");
  const std::string_view worldText = input.substr(0, split);
  const std::string_view scriptText =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 5);
  std::optional<platform::World> world;
  std::optional<app::Script> script;
  try {
    world = platform::World::Parse(worldText, "fuzz/world.json");
    script = app::Script::Parse(scriptText, "fuzz/script.txt", &engine::Registry::Global());
  } catch (const platform::DataError&) {
    return 0;
  } catch (const app::ScriptError&) {
    return 0;
  }
  app::LaunchOptions options;
  options.timeLimit = 5.0;
  options.frameTime = 1.0 / 30.0;
  // A stream that drops what it is given: the trace is still built and serialised.
  auto trace = std::make_shared<std::ostream>(nullptr);
  app::App launch(content, *world, options, std::nullopt, trace);
  launch.SetScript(*script);
  launch.Run();
  return 0;
}
