// Fuzzes an object template (templates/t.json), in a folder with the game's assets.json and one
// scene that does not use it (see fuzz_content.h).
#include "fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::RegisterComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::Content::Files base = {
      {"build.json", R"({"scenes": ["x"]})"},
      {"scenes/x.json", R"({"name": "X"})"},
      {"assets.json", fuzz::EmbeddedFile("assets.json")},
  };
  fuzz::ReadContent(base, "templates/t.json", data, size);
  return 0;
}
