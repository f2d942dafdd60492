// Fuzzes the build list (build.json) of a folder holding two small scenes, "a" and "b" (see
// fuzz_content.h).
#include "fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::RegisterComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::Content::Files base = {
      {"scenes/a.json", R"({"name": "A"})"},
      {"scenes/b.json", R"({"name": "B", "objects": [{"name": "O"}]})"},
  };
  fuzz::ReadContent(base, "build.json", data, size);
  return 0;
}
