/*
 * Tests the seeded generator in two ways. Fixed sequences pin the exact output for given seeds, so
 * any change to the algorithm, or to how many draws a call consumes, shows up as a mismatch.
 * Statistical tests then check bounds, evenness and the geometry of the random shapes; their seeds
 * are fixed too, so a given build passes or fails consistently instead of now and then.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {
namespace {

// Expected values come from an independent reference of splitmix64 + xoshiro128** 1.1; they pin
// the sequence so saved replays and seeded levels stay valid on every platform.
TEST(RandomTest, KnownSequenceForSeed) {
  Random random(42);
  const std::vector<uint32_t> expected = {1776835114u, 4165204688u, 17111135u, 2317295270u};
  for (uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);

  // Xoshiro stays stuck at zero if its whole state is zero, so seed 0 works only because
  // splitmix64 spreads it first.
  Random zero(0);
  EXPECT_EQ(zero.NextUInt(), 3737715805u);
  EXPECT_EQ(zero.NextUInt(), 2584255861u);

  // Value uses up one draw: 1776835114 / 2^32 is about 0.4137, matching the first number of the
  // sequence above.
  Random values(42);
  EXPECT_FLOAT_EQ(values.Value(), 0.413701683f);
  EXPECT_FLOAT_EQ(values.Value(), 0.9697873f);

  Random ints(7);
  const std::vector<int> expectedInts = {39, 32, 68, 82, 45, 20};
  for (int value : expectedInts) EXPECT_EQ(ints.Range(-5, 100), value);
}

// Bit-exact, so a build that fuses multiply-adds or uses another maths library is caught.
TEST(RandomTest, KnownFloatsAndShapesForSeed) {
  Random random(5);
  // Hexadecimal literals state the float exactly. The calls share one stream, so reordering them
  // or adding one between them changes the values that follow.
  EXPECT_EQ(random.Range(-3.0f, 8.0f), 0x1.67e594p+2f);
  EXPECT_EQ(random.Range(-3.0f, 8.0f), -0x1.aeaebp+0f);
  EXPECT_EQ(random.OnUnitSphere(), Vector3(-0x1.eda786p-8f, -0x1.3ddc16p-3f, 0x1.f9c7f2p-1f));
  EXPECT_EQ(random.InsideUnitSphere(), Vector3(0x1.24925p-3f, 0x1.c084cp-3f, 0x1.895c38p-2f));
}

TEST(RandomTest, SameSeedSameSequenceAndSeedRestarts) {
  Random a(2024);
  Random b(2024);
  Random other(2025);
  bool differs = false;
  std::vector<uint32_t> first;
  for (int i = 0; i < 100; ++i) {
    uint32_t value = a.NextUInt();
    first.push_back(value);
    ASSERT_EQ(value, b.NextUInt());
    differs = differs || value != other.NextUInt();
  }
  EXPECT_TRUE(differs);
  a.Seed(2024);
  for (uint32_t value : first) ASSERT_EQ(a.NextUInt(), value);

  Random c(77);
  Random d(77);
  // Mixing shapes, rotations and ranges means that if one call took a different number of draws in
  // the two generators, the calls after it would disagree.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(c.OnUnitSphere(), d.OnUnitSphere());
    ASSERT_EQ(c.Rotation(), d.Rotation());
    ASSERT_EQ(c.Range(-3.0f, 8.0f), d.Range(-3.0f, 8.0f));
  }
}

TEST(RandomTest, FloatRangesStayInBounds) {
  Random random(1);
  // Summed in double so that rounding over 20000 additions does not blur the mean.
  double sum = 0.0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
    float ranged = random.Range(-2.5f, 7.0f);
    ASSERT_GE(ranged, -2.5f);
    ASSERT_LE(ranged, 7.0f);
    // Bounds given in reverse still produce values between them.
    float reversed = random.Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
    float wide = random.Range(1.0f, 1e8f);
    ASSERT_GE(wide, 1.0f);
    ASSERT_LE(wide, 1e8f);
  }
  EXPECT_NEAR(sum / draws, 0.5, 0.01);
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, IntRangeBoundsAndEmptyRanges) {
  Random random(3);
  for (int i = 0; i < 10000; ++i) {
    int value = random.Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    // The width of this range, 2^32 - 1, does not fit in an int, so the span has to be computed in
    // a wider or unsigned type.
    int full = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(full, INT_MAX);
  }
  // An empty or reversed integer range returns its first argument. The upper bound is excluded, so
  // (9, 10) can yield nothing but 9.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Range(9, 10), 9);
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
  Random random(11);
  const int buckets = 10;
  const int draws = 100000;
  std::vector<int> counts(buckets, 0);
  for (int i = 0; i < draws; ++i) ++counts[random.Range(0, buckets)];
  for (int b = 0; b < buckets; ++b) {
    // About 10000 hits per bucket, give or take 500.
    EXPECT_NEAR(counts[b], draws / buckets, draws / buckets * 0.05) << "bucket " << b;
  }
}

TEST(RandomTest, IntRangeHasNoBiasOnHugeRangesAndUsesLowBits) {
  Random random(12);
  // A span of 3 * 2^30: reducing a 32-bit value modulo it would put half the draws in the lowest
  // third.
  const int draws = 30000;
  int thirds[3] = {0, 0, 0};
  int odd = 0;
  for (int i = 0; i < draws; ++i) {
    int value = random.Range(INT_MIN, 1 << 30);
    // Widened before subtracting, because the offset reaches 3 * 2^30 - 1 and would overflow an
    // int. A value of 0 has offset 2^31 and lands in the last third.
    int64_t offset = static_cast<int64_t>(value) - INT_MIN;
    ++thirds[offset / (int64_t{1} << 30)];
    // Scaling a 24-bit float would leave only multiples of 64 here.
    odd += random.Range(0, 1 << 30) & 1;
  }
  for (int third : thirds) EXPECT_NEAR(third, draws / 3, draws / 3 * 0.05);
  EXPECT_NEAR(odd, draws / 2, draws / 2 * 0.05);
}

TEST(RandomTest, ShapesStayOnOrInsideTheirUnitShapes) {
  Random random(8);
  Vector3 sphereSum = Vec3::zero;
  int outsideHalfRadius = 0;
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    Vector3 inside = random.InsideUnitSphere();
    ASSERT_LE(Vec3::Magnitude(inside), 1.0f + 1e-6f);
    // The share inside half the radius is (1/2)^3 = 1/8; picking the radius uniformly would put
    // half the points there.
    if (Vec3::Magnitude(inside) > 0.5f) ++outsideHalfRadius;
    ASSERT_LE(Vec2::Magnitude(random.InsideUnitCircle()), 1.0f + 1e-6f);
    Vector3 on = random.OnUnitSphere();
    ASSERT_NEAR(Vec3::Magnitude(on), 1.0f, 1e-5f);
    sphereSum += on;
    Quaternion q = random.Rotation();
    ASSERT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
  }
  // Uniform in volume: 7/8 of the ball lies beyond half the radius.
  EXPECT_NEAR(outsideHalfRadius / static_cast<double>(draws), 0.875, 0.02);
  // Directions spread evenly: they average out near the centre.
  EXPECT_LT(Vec3::Magnitude(sphereSum / static_cast<float>(draws)), 0.05f);
}

TEST(RandomTest, RotationsSpreadOverAllOrientations) {
  Random random(21);
  const int draws = 4000;
  Vector3 forwardSum = Vec3::zero;
  int beyondRightAngle = 0;
  for (int i = 0; i < draws; ++i) {
    Quaternion q = random.Rotation();
    forwardSum += q * Vec3::forward;
    // A uniformly chosen angle from 0 to 180 would exceed 90 half the time. Uniform rotations
    // favour large angles, giving about 0.818, so the tolerance of 0.03 tells the two apart.
    if (Quat::Angle(Quat::identity, q) > 90.0f) ++beyondRightAngle;
  }
  EXPECT_LT(Vec3::Magnitude(forwardSum / static_cast<float>(draws)), 0.05f);
  // For uniform rotations P(angle > 90 degrees) = 1/2 + 1/pi.
  EXPECT_NEAR(beyondRightAngle / static_cast<double>(draws), 0.5 + 1.0 / 3.14159265, 0.03);
}

}  // namespace
}  // namespace engine
