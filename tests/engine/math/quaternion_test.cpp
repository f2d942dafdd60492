/*
 * Fixes the engine's rotation conventions and checks the quaternion helpers against them. Tables
 * of Euler angles and vectors settle the handedness and the order of axes first; later tests then
 * use Quat::Euler as the yardstick for look rotations and interpolation. Rotations are mostly
 * compared with SameRotation instead of by component, since q and -q turn vectors identically.
 * Seeded random loops add breadth to the hand-picked edge cases and repeat the same inputs on each
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/math/vec3.h"
#include "math_assertions.h"

namespace engine {
namespace {

using engine::testing::SameRotation;
using engine::testing::VectorsNear;

// One row of the convention table: euler holds degrees about x, y and z, and name labels the row
// in a failure message.
struct RotationCase {
  const char* name;
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// Left-handed, Y up, +Z forward; Euler applies Z, then X, then Y.
TEST(QuaternionConventionTest, EulerRotatesAxesTheEngineWay) {
  const std::vector<RotationCase> cases = {
      {"yaw right", {0, 90, 0}, Vec3::forward, Vec3::right},
      {"yaw left", {0, -90, 0}, Vec3::forward, Vec3::left},
      {"yaw around", {0, 180, 0}, Vec3::forward, Vec3::back},
      {"yaw moves right to back", {0, 90, 0}, Vec3::right, Vec3::back},
      {"pitch down", {90, 0, 0}, Vec3::forward, Vec3::down},
      {"pitch up", {-90, 0, 0}, Vec3::forward, Vec3::up},
      {"pitch moves up to forward", {90, 0, 0}, Vec3::up, Vec3::forward},
      {"roll right to up", {0, 0, 90}, Vec3::right, Vec3::up},
      {"roll up to left", {0, 0, 90}, Vec3::up, Vec3::left},
      {"roll keeps forward", {0, 0, 90}, Vec3::forward, Vec3::forward},
      // Order: X before Y (Y-first would give right).
      {"pitch then yaw", {90, 90, 0}, Vec3::forward, Vec3::down},
      // Order: Z before Y (Y-first would give back).
      {"roll then yaw", {0, 90, 90}, Vec3::right, Vec3::up},
      // Order: Z before X (X-first would give up).
      {"roll then pitch", {90, 0, 90}, Vec3::right, Vec3::forward},
      {"all three", {90, 90, 90}, Vec3::right, Vec3::right},
      {"yaw 45", {0, 45, 0}, Vec3::forward, Vec3::Normalized({1, 0, 1})},
  };
  for (const auto& c : cases) {
    Quaternion q = Quat::Euler(c.euler);
    EXPECT_TRUE(VectorsNear(q * c.input, c.expected)) << c.name;
    // The rightmost factor acts first, so this product spells out Z, then X, then Y. It checks the
    // whole rotation, which one mapped vector cannot: forward stays forward under a roll of any
    // size.
    EXPECT_TRUE(SameRotation(q, Quat::AngleAxis(c.euler.y, Vec3::up) *
                                    Quat::AngleAxis(c.euler.x, Vec3::right) *
                                    Quat::AngleAxis(c.euler.z, Vec3::forward)))
        << c.name;
  }
}

TEST(QuaternionConventionTest, ProductAppliesRightOperandFirst) {
  Quaternion yaw = Quat::Euler(0, 90, 0);
  Quaternion pitch = Quat::Euler(90, 0, 0);
  EXPECT_TRUE(VectorsNear((yaw * pitch) * Vec3::forward, yaw * (pitch * Vec3::forward)));
  // Pitch acts first and sends forward to down, which lies on the yaw axis and so stays put.
  EXPECT_TRUE(VectorsNear((yaw * pitch) * Vec3::forward, Vec3::down));
  // With the order swapped, yaw sends forward to right, which lies on the pitch axis and stays
  // put.
  EXPECT_TRUE(VectorsNear((pitch * yaw) * Vec3::forward, Vec3::right));
  EXPECT_TRUE(VectorsNear(Quat::identity * Vector3(1, 2, 3), {1, 2, 3}));
}

TEST(QuaternionConventionTest, AngleAxisInDegreesWithAnyAxisLength) {
  // An axis of length 5 must give the same turn as a unit axis.
  EXPECT_TRUE(VectorsNear(Quat::AngleAxis(90, {0, 5, 0}) * Vec3::forward, Vec3::right));
  EXPECT_TRUE(VectorsNear(Quat::AngleAxis(-90, Vec3::right) * Vec3::forward, Vec3::up));
  // A zero axis has no direction to turn about, so the result is identity whatever the angle.
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(30, Vec3::zero), Quat::identity));
  EXPECT_TRUE(
      SameRotation(Quat::Inverse(Quat::AngleAxis(40, {1, 2, 3})), Quat::AngleAxis(-40, {1, 2, 3})));
}

// Input angles in degrees and the triple expected on reading them back, which may differ from the
// input while describing the same rotation.
struct EulerCase {
  Vector3 input;
  Vector3 expected;
};

TEST(QuaternionEulerTest, EulerAnglesReadBackInZeroTo360) {
  // Negative angles come back with 360 added (-30 becomes 330) and full turns drop out (370
  // becomes 10). At pitch 90 only yaw minus roll matters, so 30 and 20 read as yaw 10; at pitch
  // -90 it is their sum, 50.
  const std::vector<EulerCase> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{10, 370, 200}, {10, 10, 200}},
      {{89, 120, 5}, {89, 120, 5}},
      // Pitch past 90 reads back as the equivalent pitch in [-90, 90].
      {{100, 0, 0}, {80, 180, 180}},
      // Gimbal lock: roll is folded into yaw.
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const auto& c : cases) {
    Vector3 angles = Quat::EulerAngles(Quat::Euler(c.input));
    EXPECT_TRUE(VectorsNear(angles, c.expected, 0.05f))
        << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")";
    // Guards the table itself: the angles read back must rebuild the original rotation, even where
    // they look unrelated, as with (100, 0, 0) and (80, 180, 180).
    EXPECT_TRUE(SameRotation(Quat::Euler(angles), Quat::Euler(c.input), 0.05f));
  }
}

TEST(QuaternionEulerTest, RoundTripOverManyRotations) {
  Random random(1234);
  for (int i = 0; i < 2000; ++i) {
    Quaternion q = random.Rotation();
    // Every fourth case replaces the random rotation. Multiples of 8 sit exactly at 90 degrees and
    // the others within 0.01 of it; the i % 3 test flips the sign, so both kinds occur looking up
    // and down.
    if (i % 4 == 0) {
      // Include rotations right at and near gimbal lock, looking down and up.
      float pitch = i % 8 == 0 ? 90.0f : 90.0f - random.Range(0.0f, 0.01f);
      float yaw = random.Range(0.0f, 360.0f);
      float roll = random.Range(0.0f, 360.0f);
      q = Quat::Euler(i % 3 == 0 ? -pitch : pitch, yaw, roll);
    }
    Vector3 angles = Quat::EulerAngles(q);
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_GE(angles[axis], 0.0f);
      // The range is half open: a full turn has to read as 0, not 360.
      ASSERT_LT(angles[axis], 360.0f);
    }
    // Compares rotations instead of angles, because near gimbal lock many yaw and roll pairs
    // describe the same one.
    ASSERT_TRUE(SameRotation(Quat::Euler(angles), q, 0.005f)) << "case " << i;
  }
}

TEST(QuaternionLookTest, LookRotationMapsForwardAndUp) {
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::forward), Quat::identity));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::right), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::back), Quat::Euler(0, 180, 0)));
  // Looking down by 45 degrees is a positive pitch in this convention.
  EXPECT_TRUE(SameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::forward, Vec3::left), Quat::Euler(0, 0, 90)));

  Random random(99);
  for (int i = 0; i < 200; ++i) {
    // A length of 3 shows that forward need not be normalised by the caller.
    Vector3 forward = random.OnUnitSphere() * 3.0f;
    Vector3 up = random.OnUnitSphere();
    Quaternion q = Quat::LookRotation(forward, up);
    // Up is only a hint: the part of it along forward is dropped, and the rest is what the rotated
    // up axis must match.
    Vector3 expectedUp = Vec3::Normalized(Vec3::ProjectOnPlane(up, forward));
    ASSERT_TRUE(VectorsNear(q * Vec3::forward, Vec3::Normalized(forward), 1e-4f));
    ASSERT_TRUE(VectorsNear(q * Vec3::up, expectedUp, 1e-3f));
    ASSERT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST(QuaternionLookTest, DegenerateInputs) {
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::zero), Quat::identity));
  // Up parallel to forward: still faces forward.
  EXPECT_TRUE(VectorsNear(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up));
  EXPECT_TRUE(VectorsNear(Quat::LookRotation(Vec3::down) * Vec3::forward, Vec3::down));
}

TEST(QuaternionLookTest, FromToRotationTurnsOneDirectionOntoAnother) {
  // Includes equal directions, which need no turn, and opposite ones, where the cross product is
  // zero and an axis must be found some other way.
  const std::vector<std::pair<Vector3, Vector3>> cases = {
      {Vec3::forward, Vec3::right}, {{1, 2, 3}, {-3, 0.5f, 2}}, {Vec3::up, Vec3::up},
      {Vec3::right, Vec3::left},    {{0, 3, 4}, {0, -3, -4}},   {Vec3::up, Vec3::down},
  };
  for (const auto& [from, to] : cases) {
    Quaternion q = Quat::FromToRotation(from, to);
    EXPECT_TRUE(VectorsNear(q * Vec3::Normalized(from), Vec3::Normalized(to), 1e-5f));
    // Matching angles prove the shortest turn was taken, with no extra twist about the target
    // direction.
    EXPECT_NEAR(Quat::Angle(Quat::identity, q), Vec3::Angle(from, to), 1e-2f);
  }
  EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec3::zero, Vec3::up), Quat::identity));
}

TEST(QuaternionInterpolationTest, SlerpHalfwayAndClamping) {
  Quaternion a = Quat::identity;
  Quaternion b = Quat::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.25f), Quat::Euler(0, 22.5f, 0)));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1.0f), a));
  // Without clamping, t = 2 carries on past b: twice 90 degrees is 180.
  EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(a, b, 2.0f), Quat::Euler(0, 180, 0)));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 3.0f), b));
  // Nearly equal rotations do not divide by a vanishing sine.
  Quaternion c = Quat::Euler(0, 0.001f, 0);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, c, 0.5f), Quat::Euler(0, 0.0005f, 0), 1e-4f));
}

TEST(QuaternionInterpolationTest, SlerpTakesTheShortArcEvenForNegatedInput) {
  Quaternion a = Quat::Euler(0, 10, 0);
  Quaternion b = Quat::Euler(0, 350, 0);
  // The two yaws are 20 degrees apart through zero and 340 the other way, so halfway is 0 and not
  // 180.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::identity));
  // Negating b keeps its rotation but flips the sign of the dot product, so one of these two calls
  // has to correct the sign to stay on the short arc.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, -b, 0.5f), Quat::identity));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, -b, 0.5f), Quat::identity));
  Quaternion half = Quat::Slerp(a, -b, 0.5f);
  EXPECT_NEAR(Quat::Dot(half, half), 1.0f, 1e-6f);
}

TEST(QuaternionInterpolationTest, AngleAndRotateTowards) {
  Quaternion from = Quat::identity;
  Quaternion to = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Angle(from, to), 90.0f, 1e-4f);
  EXPECT_NEAR(Quat::Angle(to, -to), 0.0f, 1e-4f);
  // 200 degrees one way is 160 the other, and the smaller angle is reported.
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 200, 0)), 160.0f, 1e-3f);
  // The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in a float, so an arccosine
  // of the dot product alone would return 0.
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);

  // Steps of at most 40 degrees reach 40, 80 and then 90, the last one cut short to land on the
  // target.
  Quaternion current = from;
  for (int i = 0; i < 3; ++i) {
    Quaternion next = Quat::RotateTowards(current, to, 40.0f);
    EXPECT_LE(Quat::Angle(current, next), 40.0f + 1e-3f);
    current = next;
  }
  EXPECT_TRUE(SameRotation(current, to));
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 30.0f), Quat::Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(to, to, 5.0f), to));
}

}  // namespace
}  // namespace engine
