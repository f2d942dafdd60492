/*
 * Checks the overlap test between spheres, turned boxes and capsules directly, with no engine or
 * world. A row of the table is one test, run with its two shapes in both orders. Many rows come in
 * twos, one just inside a limit and one just outside, so a reach that is too long or too short
 * fails one of them.
 */
#include "engine/physics/shape.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/math/quat.h"

using engine::Quat;
using engine::Shape;
using engine::Vector3;

namespace {

struct OverlapCase {
  const char* label;
  Shape a;
  Shape b;
  bool overlap;
};

// Shape::Box takes half sizes, so this box spans -1 to 1 around its centre on each axis before the
// turn.
Shape UnitBox(const Vector3& at = {0, 0, 0}, float yaw = 0.0f) {
  return Shape::Box(at, Quat::Euler(0, yaw, 0), {1, 1, 1});
}

// Test names may hold only letters, digits and underscores, so labels must still differ once the
// rest is replaced.
std::string TestName(std::string s) {
  for (char& ch : s) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return s;
}

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlapTest, AgreesBothWays) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Shape::Overlap(c.a, c.b), c.overlap) << c.label;
  EXPECT_EQ(Shape::Overlap(c.b, c.a), c.overlap) << c.label << " (swapped)";
}

const float kDiag = std::sqrt(2.0f);  // a unit box turned 45 degrees reaches this far

// Touching counts as overlap: two spheres of radius 1 that are 2 apart give true. A turned box
// centred at 1 + 1.414 - 0.1 has its corner at 0.9, inside the other's face at 1; with + 0.1 the
// corner is at 1.1 and misses. Capsule heights include the caps: at height 3 a tip is 1.5 from the
// centre, so two end to end meet at 3, and a sphere of radius 1 meets the cap at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"spheres touching", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2, 0, 0}, 1),
                    true},
        OverlapCase{"spheres apart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2.01f, 0, 0}, 1),
                    false},
        OverlapCase{"sphere at a turned box's corner", UnitBox({}, 45),
                    Shape::Sphere({kDiag + 0.4f, 0, 0}, 0.5f), true},
        OverlapCase{"sphere past a turned box's corner", UnitBox({}, 45),
                    Shape::Sphere({kDiag + 0.6f, 0, 0}, 0.5f), false},
        OverlapCase{"boxes: turned corner inside", UnitBox(), UnitBox({1 + kDiag - 0.1f, 0, 0}, 45),
                    true},
        OverlapCase{"boxes: turned corner short", UnitBox(), UnitBox({1 + kDiag + 0.1f, 0, 0}, 45),
                    false},
        OverlapCase{"boxes: diagonal gap between corners", UnitBox(), UnitBox({2.1f, 2.1f, 0}),
                    false},
        OverlapCase{"capsule lying just above a box", UnitBox(),
                    Shape::Capsule({0, 1.6f, 0}, {1, 0, 0}, 0.5f, 4), false},
        OverlapCase{"capsule lying on a box", UnitBox(),
                    Shape::Capsule({0, 1.4f, 0}, {1, 0, 0}, 0.5f, 4), true},
        // Across the box's edge at (1, 1, z), 0.3 * sqrt(2) ~ 0.42 from it.
        OverlapCase{"capsule across a box edge, thick", UnitBox(),
                    Shape::Capsule({1.3f, 1.3f, 0}, {1, -1, 0}, 0.5f, 6), true},
        OverlapCase{"capsule across a box edge, thin", UnitBox(),
                    Shape::Capsule({1.3f, 1.3f, 0}, {1, -1, 0}, 0.4f, 6), false},
        OverlapCase{"capsules crossing", Shape::Capsule({0, 0, 0}, {1, 0, 0}, 0.5f, 4),
                    Shape::Capsule({0, 0.9f, 0}, {0, 0, 1}, 0.5f, 4), true},
        OverlapCase{"capsules crossing apart", Shape::Capsule({0, 0, 0}, {1, 0, 0}, 0.5f, 4),
                    Shape::Capsule({0, 1.1f, 0}, {0, 0, 1}, 0.5f, 4), false},
        OverlapCase{"capsules end to end", Shape::Capsule({0, 0, 0}, {1, 0, 0}, 0.5f, 3),
                    Shape::Capsule({2.9f, 0, 0}, {1, 0, 0}, 0.5f, 3), true},
        OverlapCase{"capsules end to end apart", Shape::Capsule({0, 0, 0}, {1, 0, 0}, 0.5f, 3),
                    Shape::Capsule({3.1f, 0, 0}, {1, 0, 0}, 0.5f, 3), false},
        OverlapCase{"sphere at a capsule's cap", Shape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f, 3),
                    Shape::Sphere({0, 2.4f, 0}, 1), true},
        OverlapCase{"sphere beyond a capsule's cap", Shape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f, 3),
                    Shape::Sphere({0, 2.6f, 0}, 1), false}),
    [](const auto& info) { return TestName(info.param.label); });

}  // namespace
