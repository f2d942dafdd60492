/*
 * Checks the vector helpers on small worked examples, with exact comparison where the arithmetic
 * comes out even and tolerances elsewhere. Degenerate input gets its own cases: zero vectors, zero
 * normals, negative limits and zero time steps have defined results instead of NaN. The two motion
 * helpers, MoveTowards and SmoothDamp, are also run over many steps, feeding each result into the
 * next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "math_assertions.h"

namespace engine {
namespace {

using engine::testing::VectorsNear;

TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
  EXPECT_TRUE(VectorsNear(Vec3::Cross(Vec3::right, Vec3::up), Vec3::forward));
  EXPECT_TRUE(VectorsNear(Vec3::Cross(Vec3::up, Vec3::forward), Vec3::right));
  EXPECT_TRUE(VectorsNear(Vec3::Cross(Vec3::forward, Vec3::right), Vec3::up));
  // Swapping the operands flips the sign, so up cross right points back.
  EXPECT_TRUE(VectorsNear(Vec3::Cross(Vec3::up, Vec3::right), Vec3::back));
  EXPECT_TRUE(VectorsNear(Vec3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
  EXPECT_EQ(Vec3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3Test, ConstantsPointAlongTheirAxes) {
  EXPECT_EQ(Vec3::left, -Vec3::right);
  EXPECT_EQ(Vec3::down, -Vec3::up);
  EXPECT_EQ(Vec3::back, -Vec3::forward);
  EXPECT_EQ(Vec3::one, Vector3(1.0f));
  EXPECT_EQ(Vec3::zero, Vector3(0.0f));
  // The checks above would still hold if an axis and its opposite were both flipped; the signs
  // here settle which is which.
  EXPECT_EQ(Vec3::up.y, 1.0f);
  EXPECT_EQ(Vec3::forward.z, 1.0f);
}

TEST(Vector3Test, LengthsAndNormalized) {
  EXPECT_EQ(Vec3::Magnitude({3, 4, 12}), 13.0f);
  EXPECT_EQ(Vec3::SqrMagnitude({3, 4, 12}), 169.0f);
  EXPECT_EQ(Vec3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
  EXPECT_TRUE(VectorsNear(Vec3::Normalized({0, 0, -7}), Vec3::back));
  EXPECT_EQ(Vec3::Normalized(Vec3::zero), Vec3::zero);
  // A length of 1e-7 counts as zero, so noise is not blown up into a unit direction.
  EXPECT_EQ(Vec3::Normalized({1e-7f, 0, 0}), Vec3::zero);
  EXPECT_EQ(Vec3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
}

TEST(Vector3Test, LerpClampsOnlyWhenAsked) {
  Vector3 a(0, 0, 0);
  Vector3 b(2, 4, 6);
  EXPECT_EQ(Vec3::Lerp(a, b, 0.5f), Vector3(1, 2, 3));
  EXPECT_EQ(Vec3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vec3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vec3::LerpUnclamped(a, b, 2.0f), Vector3(4, 8, 12));
}

TEST(Vector3Test, AngleInDegrees) {
  EXPECT_NEAR(Vec3::Angle(Vec3::right, Vec3::up), 90.0f, 1e-5f);
  EXPECT_NEAR(Vec3::Angle(Vec3::forward, Vec3::back), 180.0f, 1e-5f);
  EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
  // The cosine here is about 1 - 5e-7, just a few float steps below 1, so an arccosine would be
  // too coarse for this tolerance.
  EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {1, 1e-3f, 0}), 0.0572958f, 1e-5f);
  EXPECT_EQ(Vec3::Angle(Vec3::zero, Vec3::up), 0.0f);
  // The sign follows the given axis: about up, turning from forward to right is positive, the same
  // sense as a positive yaw.
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f, 1e-5f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90.0f, 1e-5f);
}

TEST(Vector3Test, ProjectionsReflectAndClampMagnitude) {
  // The normal has length 2 on purpose: dot 8 over squared length 4 gives a factor of 2, hence (0,
  // 4, 0).
  EXPECT_TRUE(VectorsNear(Vec3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  EXPECT_TRUE(VectorsNear(Vec3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
  // A zero normal defines no plane, so the vector comes back unchanged.
  EXPECT_TRUE(VectorsNear(Vec3::ProjectOnPlane({3, 4, 5}, Vec3::zero), {3, 4, 5}));
  EXPECT_TRUE(VectorsNear(Vec3::Reflect({1, -1, 0}, Vec3::up), {1, 1, 0}));
  EXPECT_TRUE(VectorsNear(Vec3::ClampMagnitude({0, 6, 8}, 5.0f), {0, 3, 4}));
  EXPECT_EQ(Vec3::ClampMagnitude({0, 0.6f, 0.8f}, 5.0f), Vector3(0, 0.6f, 0.8f));
  // A negative limit acts as zero. Scaling by -1/10 would instead turn the vector around.
  EXPECT_EQ(Vec3::ClampMagnitude({0, 6, 8}, -1.0f), Vec3::zero);
}

TEST(Vector3Test, MoveTowardsNeverPassesTarget) {
  const Vector3 target(3, -4, 0);
  Vector3 position = Vec3::zero;
  // The target is 5 away, so six steps cover 4.5 and the seventh is cut to 0.5. The remaining
  // three check that the position rests on the target.
  for (int i = 0; i < 10; ++i) {
    Vector3 next = Vec3::MoveTowards(position, target, 0.75f);
    ASSERT_LE(Vec3::Distance(position, next), 0.75f + 1e-5f);
    ASSERT_LE(Vec3::Distance(next, target), Vec3::Distance(position, target));
    // Stays on the straight segment.
    ASSERT_NEAR(Vec3::Distance(Vec3::zero, next) + Vec3::Distance(next, target), 5.0f, 1e-4f);
    position = next;
  }
  EXPECT_EQ(position, target);
}

TEST(Vector3Test, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
  const Vector3 start(0, 0, 0);
  const Vector3 target(30, 0, -40);
  const float dt = 1.0f / 60.0f;
  const float maxSpeed = 10.0f;
  Vector3 position = start;
  Vector3 velocity = Vec3::zero;
  float fastest = 0.0f;
  // SmoothDamp updates velocity in place, so the same variable must be passed at each step. The 50
  // units take at least 5 seconds at top speed, and 1200 steps allow 20.
  for (int i = 0; i < 1200; ++i) {
    Vector3 next = Vec3::SmoothDamp(position, target, velocity, 0.25f, dt, maxSpeed);
    float speed = Vec3::Distance(position, next) / dt;
    ASSERT_LE(speed, maxSpeed * 1.001f) << "step " << i;
    // The vector still to go must not point against the whole route; the dot product turns
    // negative once the target is passed.
    ASSERT_GE(Vec3::Dot(target - next, target - start), 0.0f) << "overshoot at step " << i;
    fastest = std::max(fastest, speed);
    position = next;
  }
  // Shows that the cap was really reached; otherwise the speed check above would prove little.
  EXPECT_GT(fastest, maxSpeed * 0.95f);
  EXPECT_TRUE(VectorsNear(position, target, 1e-3f));
}

TEST(Vector3Test, SmoothDampLargeStepStopsOnTargetInsteadOfPassing) {
  Vector3 velocity(0, 0, 50);
  // One step of a full second with a smoothing time of 0.1 and a starting speed of 50 would
  // overrun a target 1 unit away. Landing on it also clears the velocity, so the next step does
  // not drift off.
  Vector3 position = Vec3::SmoothDamp({1, 2, 9}, {1, 2, 10}, velocity, 0.1f, 1.0f);
  EXPECT_EQ(position, Vector3(1, 2, 10));
  EXPECT_EQ(velocity, Vec3::zero);
  // No time passing changes nothing.
  velocity = {1, 1, 1};
  EXPECT_EQ(Vec3::SmoothDamp({1, 2, 9}, {1, 2, 10}, velocity, 0.1f, 0.0f), Vector3(1, 2, 9));
  EXPECT_EQ(velocity, Vector3(1, 1, 1));
}

TEST(Vector2Test, BasicsMatchTheirThreeDimensionalCounterparts) {
  EXPECT_EQ(Vec2::Magnitude({3, 4}), 5.0f);
  EXPECT_EQ(Vec2::Dot({1, 2}, {3, -4}), -5.0f);
  EXPECT_EQ(Vec2::Normalized(Vec2::zero), Vec2::zero);
  EXPECT_NEAR(Vec2::Magnitude(Vec2::Normalized({5, -5})), 1.0f, 1e-6f);
  EXPECT_NEAR(Vec2::Angle(Vec2::right, Vec2::up), 90.0f, 1e-5f);
  // The angle is unsigned and measured the short way round: 135, not 225.
  EXPECT_NEAR(Vec2::Angle(Vec2::right, {-1, -1}), 135.0f, 1e-4f);
  EXPECT_EQ(Vec2::Lerp({0, 0}, {2, 2}, 3.0f), Vector2(2, 2));
  // A step of 5 exceeds the distance of 1, so the result is the target itself.
  EXPECT_EQ(Vec2::MoveTowards({0, 0}, {0, 1}, 5.0f), Vector2(0, 1));
  EXPECT_NEAR(Vec2::MoveTowards({0, 0}, {0, 10}, 2.0f).y, 2.0f, 1e-6f);
  EXPECT_NEAR(Vec2::Magnitude(Vec2::ClampMagnitude({30, 40}, 1.0f)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
