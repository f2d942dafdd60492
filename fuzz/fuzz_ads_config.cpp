// Fuzzes the placement configuration reader (sdk::ParseRoot), which reads the remote
// "AdsConfig". Bad text must come back as a refusal with a reason; anything escaping, or a
// sanitizer report, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdk/config/placeholder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!sdk::ParseRoot(text, error) && error.empty()) std::abort();
  return 0;
}
