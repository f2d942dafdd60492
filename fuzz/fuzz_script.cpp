// Fuzzes the input script reader (app::Script::Parse), once without a registry and once checking
// `call` lines against the engine's and the game's component types. A ScriptError is the
// expected answer to bad data; anything else escaping, or a sanitizer report, is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script/script.h"
#include "app/script/script_error.h"
#include "engine/meta/registry.h"
#include "engine/register_engine.h"
#include "game/register_game.h"
#include "sdk/register_sdk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterEngineComponents(engine::Registry::Global());
  sdk::RegisterSdkComponents(engine::Registry::Global());
  game::RegisterGameComponents(engine::Registry::Global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const engine::Registry* registry :
       {static_cast<const engine::Registry*>(nullptr),
        &static_cast<const engine::Registry&>(engine::Registry::Global())}) {
    try {
      app::Script::Parse(text, "fuzz/script.txt", registry);
    } catch (const app::ScriptError&) {
    }
  }
  return 0;
}
