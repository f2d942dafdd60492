// Fuzzes the scene reader: the input is the text of scenes/x.json in a content folder whose
// build list names only that scene (with the game's assets.json, so clip and sprite references
// can resolve). A ContentError is the expected answer to bad data; anything else escaping, or a
// sanitizer report, is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/launch/embedded_content.h"
#include "engine/content/content.h"
#include "engine/meta/registry.h"
#include "engine/register_engine.h"
#include "game/register_game.h"
#include "sdk/register_sdk.h"

namespace {

engine::Content::Files BaseFiles() {
  engine::Content::Files files;
  files["build.json"] = R"({"scenes": ["x"]})";
  const engine::Content::Files embedded = app::EmbeddedContentFiles();
  if (auto it = embedded.find("assets.json"); it != embedded.end()) {
    files["assets.json"] = it->second;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterEngineComponents(engine::Registry::Global());
  sdk::RegisterSdkComponents(engine::Registry::Global());
  game::RegisterGameComponents(engine::Registry::Global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::Content::Files base = BaseFiles();
  engine::Content::Files files = base;
  files["scenes/x.json"] = std::string(reinterpret_cast<const char*>(data), size);
  try {
    engine::Content::FromFiles(std::move(files), "fuzz");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
