// Fuzzes the world file reader (platform::World::Parse). A DataError is the expected answer to
// bad data; anything else escaping, or a sanitizer report, is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/data_error.h"
#include "platform/world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    platform::World::Parse(text, "fuzz/world.json");
  } catch (const platform::DataError&) {
  }
  return 0;
}
