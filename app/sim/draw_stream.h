#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace app::sim {

// SplitMix64's finaliser: a well-spread 64-bit value of any 64-bit value.
constexpr uint64_t Mix64(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// FNV-1a of a purpose name, so that a stream's numbers depend on what they are for.
constexpr uint64_t PurposeHash(std::string_view purpose) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : purpose) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

// The seed of the player with 0-based `index` in a run with seed `runSeed`: the same player in
// every run and every variant of that seed.
constexpr uint64_t PlayerSeed(uint64_t runSeed, int index) {
  return Mix64(runSeed ^ Mix64(0x5eed0000ULL + static_cast<uint64_t>(index)));
}

// Random numbers for one purpose of one player ("skill.aimErrorDegrees", "day" 3, ...): each
// purpose has its own stream, so drawing one trait more or less never moves another, and a
// player's days draw the same numbers whatever the launches before them did.
class DrawStream {
 public:
  DrawStream(uint64_t seed, std::string_view purpose, uint64_t a = 0, uint64_t b = 0)
      : state_(Mix64(seed ^ Mix64(PurposeHash(purpose) ^ Mix64(a * 0x10001ULL + b)))) {}

  uint64_t Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return Mix64(state_);
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Uniform(double min, double max) { return min + (max - min) * Uniform(); }
  // Standard normal (Box-Muller).
  double Normal() {
    const double u = 1.0 - Uniform();  // (0, 1]
    const double v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
  }

 private:
  uint64_t state_;
};

}  // namespace app::sim
