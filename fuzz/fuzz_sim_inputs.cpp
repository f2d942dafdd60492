// Fuzzes the simulator's input readers: the population file (app::sim::Population::Parse) and a
// variant file (app::sim::Variant::Parse), each given the same bytes. An InputError naming the
// file and place is the expected answer to bad input; anything else escaping, or a sanitizer
// report, is a fault. A population that is accepted must draw its first players.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/launch/input_error.h"
#include "app/sim/population.h"
#include "app/sim/variant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const app::sim::Population p = app::sim::Population::Parse(text, "fuzz/population.json");
    for (int i = 0; i < 3; ++i) {
      const app::sim::PlayerTraits t = p.Draw(1, i);
      p.LaunchesOn(t, 0);
      p.LocalHour(t, 0, 0);
      p.LaunchSeconds(t, 0, 0);
    }
  } catch (const app::InputError&) {
  }
  try {
    app::sim::Variant::Parse("fuzz", "fuzz/variant.json", text);
  } catch (const app::InputError&) {
  }
  return 0;
}
