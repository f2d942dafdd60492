/*
 * Pins point and direction transforms to hand-worked values, then sends random local points to
 * world space and back to show that the inverse undoes the forward steps. The last case covers a
 * zero scale component, where a plain division would give infinity.
 */
#include "engine/math/point_transform.h"

#include <gtest/gtest.h>

#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "math_assertions.h"

namespace engine {
namespace {

using engine::testing::VectorsNear;

TEST(MathPointTransformTest, ScalesThenRotatesThenTranslates) {
  Vector3 position(1, 2, 3);
  Quaternion rotation = Quat::Euler(0, 90, 0);
  Vector3 scale(2, 3, 4);
  // Forward scales to (0, 0, 4), turns to (4, 0, 0), then shifts by (1, 2, 3) to (5, 2, 3).
  EXPECT_TRUE(VectorsNear(TransformPoint(position, rotation, scale, Vec3::forward), {5, 2, 3}));
  EXPECT_TRUE(VectorsNear(TransformPoint(position, rotation, scale, Vec3::right), {1, 2, 1}));
  EXPECT_TRUE(VectorsNear(TransformPoint(position, rotation, scale, Vec3::up), {1, 5, 3}));
  EXPECT_TRUE(VectorsNear(TransformDirection(rotation, Vec3::forward * 2.0f), Vec3::right * 2.0f));
  EXPECT_TRUE(VectorsNear(InverseTransformDirection(rotation, Vec3::right), Vec3::forward));
}

TEST(MathPointTransformTest, InverseUndoesTransform) {
  Random random(5);
  for (int i = 0; i < 100; ++i) {
    Vector3 position = random.InsideUnitSphere() * 50.0f;
    Quaternion rotation = random.Rotation();
    // Scales start at 0.1 because a zero component loses information and could not round-trip.
    Vector3 scale(random.Range(0.1f, 4.0f), random.Range(0.1f, 4.0f), random.Range(0.1f, 4.0f));
    Vector3 local = random.InsideUnitSphere() * 10.0f;
    Vector3 world = TransformPoint(position, rotation, scale, local);
    ASSERT_TRUE(VectorsNear(InverseTransformPoint(position, rotation, scale, world), local, 1e-3f));
  }
}

TEST(MathPointTransformTest, ZeroScaleComponentMapsToZeroInsteadOfInfinity) {
  // The inverse scale gives 4/2 = 2 and 1/1 = 1, while the zero axis maps 7 to 0.
  Vector3 local = InverseTransformPoint(Vec3::zero, Quat::identity, {2, 0, 1}, {4, 7, 1});
  EXPECT_TRUE(VectorsNear(local, {2, 0, 1}));
}

}  // namespace
}  // namespace engine
