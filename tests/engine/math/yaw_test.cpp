/*
 * Holds the yaw shortcuts to the general Euler functions they stand in for. Quat::Yaw must return
 * the heading that EulerAngles gives, and Quat::YawRotation the quaternion that Euler gives for a
 * pure yaw, both down to the last bit. The inputs therefore crowd around places where a shorter
 * formula could round or branch differently.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/math/quat.h"

namespace {

using engine::Quat;
using engine::Quaternion;

// Bits are compared because == treats 0 and -0 as equal and a NaN as unequal to itself.
std::array<uint32_t, 4> Bits(const Quaternion& q) {
  return {std::bit_cast<uint32_t>(q.w), std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y),
          std::bit_cast<uint32_t>(q.z)};
}

// Rotations a heading is read from: turned bodies, tilted ones, ones at and next to gimbal lock,
// unnormalised and degenerate quaternions, and random ones.
std::vector<Quaternion> Rotations() {
  std::vector<Quaternion> qs = {
      Quaternion(0, 0, 0, 0),          Quaternion(1e-13f, 0, 0, 0),
      Quaternion(1, 0, 0, 0),          Quaternion(-1, 0, 0, 0),
      Quaternion(0, 0, 1, 0),          Quaternion(0, 0, -1, 0),
      Quaternion(2.0f, 0.1f, 3.0f, 0), Quaternion(-0.0f, -0.0f, -0.0f, 1),
  };
  for (float pitch : {0.0f, 10.0f, -45.0f, 89.9f, 89.9999f, 90.0f, -90.0f, 270.0f, 180.0f}) {
    for (float yaw = -400.0f; yaw <= 400.0f; yaw += 7.3f) {
      for (float roll : {0.0f, 30.0f, -170.0f}) qs.push_back(Quat::Euler(pitch, yaw, roll));
    }
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  for (int i = 0; i < 20000; ++i) {
    // Each random quadruple is used raw, normalised, and with its x, y, z as a look direction.
    const Quaternion q(u(rng), u(rng), u(rng), u(rng));
    qs.push_back(q);
    qs.push_back(glm::normalize(q));
    qs.push_back(Quat::LookRotation({q.x, q.y, q.z}));
  }
  return qs;
}

TEST(Yaw, HeadingIsBitForBitTheEulerAnglesHeading) {
  for (const Quaternion& q : Rotations()) {
    const float expected = Quat::EulerAngles(q).y;
    const float got = Quat::Yaw(q);
    ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected))
        << "q = (" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << "): " << got << " vs "
        << expected;
  }
}

TEST(Yaw, TurnIsBitForBitTheEulerTurn) {
  std::vector<float> angles = {
      0.0f,   -0.0f,   90.0f,  -90.0f, 180.0f,  360.0f,  720.0f,
      1e-30f, -1e-30f, 1e-45f, 1e6f,   -3.7e7f, 539.99f, std::numeric_limits<float>::min()};
  // Dense runs of neighbouring floats where sines and cosines pass zero and one.
  for (float start : {0.0f, 90.0f, 180.0f, 270.0f, 360.0f, -180.0f, 45.0f}) {
    float a = start;
    // Moves up one representable float at a time; from 90, 2000 steps span only about 0.015
    // degrees. Climbing from -180 and adding the negated values also covers the floats just below
    // 180.
    for (int i = 0; i < 2000; ++i) {
      angles.push_back(a);
      angles.push_back(-a);
      a = std::nextafter(a, 1e9f);
    }
  }
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1080.0f, 1080.0f);
  for (int i = 0; i < 200000; ++i) angles.push_back(u(rng));
  for (float degrees : angles) {
    ASSERT_EQ(Bits(Quat::YawRotation(degrees)), Bits(Quat::Euler(0.0f, degrees, 0.0f)))
        << "degrees = " << degrees;
  }
}

}  // namespace
