#include "engine/math/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// Grid coordinates run over [-kUnit, kUnit]; kUnit is exact in a float, so ToUnit is exact.
constexpr int kUnit = 1 << 23;
constexpr int64_t kUnitSqr = static_cast<int64_t>(kUnit) * kUnit;
// Candidates this close to the centre are rejected before normalising (length below 0.01).
constexpr int64_t kMinSqrLength = kUnitSqr / 10000;

float ToUnit(int64_t coordinate) {
  return static_cast<float>(coordinate) / static_cast<float>(kUnit);
}

float DivideToFloat(int64_t coordinate, double length) {
  return static_cast<float>(static_cast<double>(coordinate) / length);
}

}  // namespace

Random::Random(uint64_t seed) {
  Seed(seed);
}

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x);
  uint64_t b = SplitMix64(x);
  state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32)};
  // xoshiro must not start from all zeros (it would stay there).
  if (state_[0] == 0 && state_[1] == 0 && state_[2] == 0 && state_[3] == 0) state_[0] = 1;
}

uint32_t Random::NextUInt() {
  // xoshiro128** 1.1 (Blackman and Vigna).
  uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
  uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fit a float mantissa exactly; the division is correctly rounded everywhere.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  // The product of two floats is exact in double, so the result is the same whether or not a
  // compiler fuses the multiply and add (targets differ there).
  double span = static_cast<double>(max - min);
  float value = static_cast<float>(static_cast<double>(min) + span * Value());
  // Rounding of max - min must not carry the result outside the asked range.
  float low = std::min(min, max);
  float high = std::max(min, max);
  return std::clamp(value, low, high);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint32_t range =
      static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
  // Lemire's multiply-shift with rejection of the few low products that would bias it.
  uint64_t product = static_cast<uint64_t>(NextUInt()) * range;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < range) {
    uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt()) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

int64_t Random::Coordinate() {
  return Range(-kUnit, kUnit + 1);
}

// Shapes are sampled on an integer grid of step 1 / kUnit, so lengths are exact integers and no
// platform difference in floating-point rounding can change which candidates are accepted.
Vector2 Random::InsideUnitCircle() {
  while (true) {
    int64_t x = Coordinate();
    int64_t y = Coordinate();
    if (x * x + y * y <= kUnitSqr) return {ToUnit(x), ToUnit(y)};
  }
}

Vector3 Random::InsideUnitSphere() {
  while (true) {
    int64_t x = Coordinate();
    int64_t y = Coordinate();
    int64_t z = Coordinate();
    if (x * x + y * y + z * z <= kUnitSqr) return {ToUnit(x), ToUnit(y), ToUnit(z)};
  }
}

Vector3 Random::OnUnitSphere() {
  while (true) {
    int64_t x = Coordinate();
    int64_t y = Coordinate();
    int64_t z = Coordinate();
    int64_t sqrLength = x * x + y * y + z * z;
    if (sqrLength <= kUnitSqr && sqrLength > kMinSqrLength) {
      double length = std::sqrt(static_cast<double>(sqrLength));
      return {DivideToFloat(x, length), DivideToFloat(y, length), DivideToFloat(z, length)};
    }
  }
}

Quaternion Random::Rotation() {
  // A uniform point of the 4-ball, pushed onto the unit 3-sphere, is a uniform rotation.
  while (true) {
    int64_t x = Coordinate();
    int64_t y = Coordinate();
    int64_t z = Coordinate();
    int64_t w = Coordinate();
    int64_t sqrLength = x * x + y * y + z * z + w * w;
    if (sqrLength <= kUnitSqr && sqrLength > kMinSqrLength) {
      double length = std::sqrt(static_cast<double>(sqrLength));
      return Quaternion(DivideToFloat(w, length), DivideToFloat(x, length),
                        DivideToFloat(y, length), DivideToFloat(z, length));
    }
  }
}

}  // namespace engine
