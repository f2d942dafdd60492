/*
 * Checks the scalar and angle helpers of Mathf: wrapping, interpolation, stepping towards a target
 * and smooth damping. Single results come from tables of worked cases, while the functions that
 * move a value are run over many steps, with the result and velocity fed back in and limits
 * checked at every step.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct AngleCase {
  float current;
  float target;
  float expected;
};

// The range leaves out -180 and includes 180, so half a turn gives +180 in either direction, while
// 0 to 190 goes the short way as -170.
TEST(MathAngleTest, DeltaAngleTakesShortestArcInHalfOpenRange) {
  const std::vector<AngleCase> cases = {
      {350.0f, 10.0f, 20.0f},
      {10.0f, 350.0f, -20.0f},
      {0.0f, 180.0f, 180.0f},
      {180.0f, 0.0f, 180.0f},
      {0.0f, 190.0f, -170.0f},
      {-720.0f, 30.0f, 30.0f},
      {45.0f, 45.0f + 360.0f * 3, 0.0f},
      {90.0f, -90.0f, 180.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
        << c.current << " -> " << c.target;
  }
}

struct LerpAngleCase {
  float a;
  float b;
  float t;
  float expected;
};

// From 10 to 350 the short way is -20, so t = 0.75 gives 10 - 15 = -5, which wraps to 355. t is
// clamped, so 2 gives the target and -1 the start.
TEST(MathAngleTest, LerpAngleCrossesTheSeamAndWrapsToHeading) {
  const std::vector<LerpAngleCase> cases = {
      {350.0f, 10.0f, 0.5f, 0.0f},  {350.0f, 10.0f, 0.25f, 355.0f}, {10.0f, 350.0f, 0.75f, 355.0f},
      {-10.0f, 10.0f, 0.75f, 5.0f}, {350.0f, 10.0f, 2.0f, 10.0f},   {350.0f, 10.0f, -1.0f, 350.0f},
      {0.0f, 90.0f, 0.5f, 45.0f},
  };
  for (const auto& c : cases) {
    float result = Mathf::LerpAngle(c.a, c.b, c.t);
    EXPECT_NEAR(result, c.expected, 1e-4f) << c.a << " -> " << c.b << " at " << c.t;
    EXPECT_GE(result, 0.0f);
    EXPECT_LT(result, 360.0f);
  }
}

TEST(MathAngleTest, MoveTowardsAngleStepsAcrossTheSeamAndStopsOnTarget) {
  float angle = 350.0f;
  // 350 + 15 = 365 wraps to 5. The next step has only 5 degrees left and lands on the target
  // instead of passing it.
  angle = Mathf::MoveTowardsAngle(angle, 10.0f, 15.0f);
  EXPECT_NEAR(angle, 5.0f, 1e-4f);
  angle = Mathf::MoveTowardsAngle(angle, 10.0f, 15.0f);
  EXPECT_FLOAT_EQ(angle, 10.0f);
  // The target is within reach, and -20 comes back wrapped as 340.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, -20.0f, 100.0f), 340.0f, 1e-4f);
}

TEST(MathAngleTest, SmoothDampAngleGoesTheShortWayAndSettles) {
  float angle = 350.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 600; ++i) {
    // The velocity is passed by reference and carries over from step to step; 600 steps make 10
    // seconds, ample for a smooth time of 0.2.
    angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
    // Always within the short 20-degree arc from 350 through 0 to 10.
    ASSERT_LE(std::fabs(Mathf::DeltaAngle(angle, 10.0f)), 20.0f + 1e-3f) << "step " << i;
    // The short way from 350 to 10 runs upwards, so a negative velocity would mean a turn the long
    // way or a swing back.
    ASSERT_GE(velocity, 0.0f) << "step " << i;
  }
  EXPECT_NEAR(angle, 10.0f, 1e-3f);
}

struct RepeatCase {
  float t;
  float length;
  float repeat;
  float pingPong;
};

// PingPong runs up and back over twice the length: for length 3, 4 gives 6 - 4 = 2 and 7 gives 1,
// while Repeat gives 1 for both.
TEST(MathScalarTest, RepeatAndPingPongWrapIntoRange) {
  const std::vector<RepeatCase> cases = {
      {0.0f, 3.0f, 0.0f, 0.0f},      {2.5f, 3.0f, 2.5f, 2.5f},  {3.0f, 3.0f, 0.0f, 3.0f},
      {4.0f, 3.0f, 1.0f, 2.0f},      {-1.0f, 3.0f, 2.0f, 1.0f}, {7.0f, 3.0f, 1.0f, 1.0f},
      {-1e-7f, 360.0f, 0.0f, 1e-7f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << "Repeat " << c.t;
    // The length itself is excluded. The case -1e-7 tests this, since -1e-7 + 360 rounds to
    // exactly 360 in a float.
    EXPECT_LT(Mathf::Repeat(c.t, c.length), c.length) << "Repeat " << c.t;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << "PingPong " << c.t;
  }
  // Looks at the sign bit because -0 and 0 compare equal.
  EXPECT_FALSE(std::signbit(Mathf::Repeat(-0.0f, 360.0f)));
}

TEST(MathScalarTest, ClampLerpAndInverseLerp) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
  // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // A range of no width gives 0 instead of dividing by zero.
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
}

TEST(MathScalarTest, SignApproximatelyAndConstants) {
  // Zero counts as positive, so none of these results is 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // Near zero the tolerance is far smaller than near 1, where a difference of 1e-7 still passes.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
  EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::Pi);
  EXPECT_FLOAT_EQ(Mathf::Pi * Mathf::Rad2Deg, 180.0f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

TEST(MathScalarTest, MoveTowardsNeverPassesTarget) {
  const std::vector<float> targets = {10.0f, -10.0f, 0.3f};
  for (float target : targets) {
    float value = 0.0f;
    for (int i = 0; i < 100; ++i) {
      float next = Mathf::MoveTowards(value, target, 0.7f);
      ASSERT_LE(std::fabs(next - value), 0.7f + 1e-6f);
      ASSERT_LE(std::fabs(target - next), std::fabs(target - value));
      value = next;
    }
    // Exact equality holds because the last step returns the target itself; 100 steps of 0.7 go
    // well beyond the largest gap of 10.
    EXPECT_EQ(value, target);
  }
  // A negative step moves away from the target: 1 - 0.5 = 0.5.
  EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, -0.5f), 0.5f);
}

class MathSmoothDampTest : public ::testing::Test {
 protected:
  static constexpr float kDeltaTime = 1.0f / 60.0f;
};

TEST_F(MathSmoothDampTest, ConvergesWithoutOvershootFromEitherSide) {
  // Covers a rise, a fall through zero and a very small gap.
  const std::vector<std::pair<float, float>> cases = {{0.0f, 10.0f}, {10.0f, -3.0f}, {5.0f, 5.01f}};
  for (const auto& [start, target] : cases) {
    float value = start;
    float velocity = 0.0f;
    float previousGap = std::fabs(target - start);
    for (int i = 0; i < 300; ++i) {
      value = Mathf::SmoothDamp(value, target, velocity, 0.3f, kDeltaTime);
      float gap = std::fabs(target - value);
      // Same side as the start (or on target) and never moving away.
      ASSERT_GE((target - value) * (target - start), 0.0f) << "overshoot at step " << i;
      ASSERT_LE(gap, previousGap) << "step " << i;
      previousGap = gap;
    }
    EXPECT_NEAR(value, target, 1e-3f) << start << " -> " << target;
  }
}

TEST_F(MathSmoothDampTest, LargeStepsStopOnTargetInsteadOfPassing) {
  // At this speed a step of one second would go far past the target. The velocity must drop to 0
  // as well, or the next call would push the value on.
  float velocity = 50.0f;
  float value = Mathf::SmoothDamp(9.0f, 10.0f, velocity, 0.1f, 1.0f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST_F(MathSmoothDampTest, RespectsMaxSpeedAndReachesIt) {
  const float maxSpeed = 5.0f;
  float value = 0.0f;
  float velocity = 0.0f;
  float fastest = 0.0f;
  for (int i = 0; i < 600; ++i) {
    float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.3f, kDeltaTime, maxSpeed);
    // Measured from the actual movement, not from the velocity the function reports.
    float speed = (next - value) / kDeltaTime;
    ASSERT_LE(speed, maxSpeed * 1.001f) << "step " << i;
    fastest = std::max(fastest, speed);
    value = next;
  }
  EXPECT_GT(fastest, maxSpeed * 0.95f);
  // 10 seconds at speed 5 cover about 50 units, so the target stays out of reach and slowing down
  // near it can't hide the top speed.
  EXPECT_LT(value, 100.0f);
}

TEST_F(MathSmoothDampTest, NonPositiveDeltaTimeChangesNothing) {
  float velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 2.0f);
  // Already on the target with no time passing, a velocity worked out as distance over time would
  // be 0 / 0, hence the NaN check.
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_FALSE(std::isnan(velocity));
}

}  // namespace
}  // namespace engine
