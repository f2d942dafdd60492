#pragma once

#include <array>
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Seeded pseudo-random numbers that give the same sequence for the same seed on every platform,
// compiler and standard library: the generator is xoshiro128** seeded through splitmix64, floats
// are built from integers by exact or correctly rounded operations (division, sqrt), and shapes
// are sampled by rejection on an integer grid. No sin/cos/log, whose last bits vary by library,
// and no result that changes when a compiler fuses a multiply and an add.
class Random {
 public:
  explicit Random(uint64_t seed);

  // Restarts the sequence as if newly constructed with seed.
  void Seed(uint64_t seed);

  // Uniform 32-bit value.
  uint32_t NextUInt();
  // Uniform in [0, 1], both ends included (24-bit resolution).
  float Value();
  // min + (max - min) * Value(): both ends included.
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive), without bias; min when maxExclusive <= min.
  int Range(int min, int maxExclusive);

  // Uniform point in the disc / ball of radius 1 (boundary included).
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  // Uniform unit-length direction.
  Vector3 OnUnitSphere();
  // Uniform rotation (unit quaternion).
  Quaternion Rotation();

 private:
  // Uniform grid coordinate for shape sampling, in [-2^23, 2^23].
  int64_t Coordinate();

  std::array<uint32_t, 4> state_{};
};

}  // namespace engine
