// Fuzzes the content's assets.json, in a folder whose one scene refers to a clip and a sprite
// (see fuzz_content.h).
#include "fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::RegisterComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::Content::Files base = {
      {"build.json", R"({"scenes": ["x"]})"},
      {"scenes/x.json",
       R"({"name": "X", "objects": [{"name": "A", "components": [
           {"type": "AudioSource", "clip": "hit"}, {"type": "Image", "sprite": "coin"}]}]})"},
  };
  fuzz::ReadContent(base, "assets.json", data, size);
  return 0;
}
