/*
 * Compares vectors and rotations within a tolerance and returns gtest results that print both
 * values on failure, for use inside EXPECT_TRUE or ASSERT_TRUE.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/vector.h"

namespace engine::testing {

inline ::testing::AssertionResult VectorsNear(const Vector3& actual, const Vector3& expected,
                                              float tolerance = 1e-5f) {
  // The tolerance applies to each component, not to the distance between the points. A NaN
  // component fails, because every comparison with NaN is false.
  if (std::fabs(actual.x - expected.x) <= tolerance &&
      std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and -q are equal), within `degrees`.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float degrees = 1e-3f) {
  float angle = Quat::Angle(actual, expected);
  // Written as "at most" so that a NaN angle falls through to the failure below.
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "rotations differ by " << angle << " degrees: got (w " << actual.w << ", " << actual.x
         << ", " << actual.y << ", " << actual.z << "), expected (w " << expected.w << ", "
         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace engine::testing
