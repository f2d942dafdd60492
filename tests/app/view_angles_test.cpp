#include "app/autopilot/view_angles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

// Directions in the order asked: repeats, and neighbours that compare equal as numbers but not
// bit for bit (the sign of zero turns a heading by half a circle).
const engine::Vector3 kDirections[] = {
    {0.0f, 0.0f, 1.0f},  {0.0f, 0.0f, 1.0f},   {0.3f, -0.2f, 0.9f}, {0.3f, -0.2f, 0.9f},
    {0.0f, 0.0f, -1.0f}, {-0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, 0.0f},  {0.0f, 0.0f, 0.0f},  {-2.0f, 5.0f, 0.5f},
};

TEST(ViewAnglesTest, AnswersAsTheTrigonometryForEveryDirectionInTurn) {
  app::ViewAngles angles;
  app::HeadingOf heading;
  for (const engine::Vector3& v : kDirections) {
    angles.Of(v);
    EXPECT_EQ(Bits(angles.yaw()), Bits(app::Yaw(v))) << v.x << " " << v.y << " " << v.z;
    EXPECT_EQ(Bits(angles.pitch()), Bits(app::Pitch(v))) << v.x << " " << v.y << " " << v.z;
    EXPECT_EQ(Bits(heading.Of(v)), Bits(app::Yaw(v))) << v.x << " " << v.y << " " << v.z;
  }
}

TEST(ViewAnglesTest, TheSignOfZeroTurnsTheHeading) {
  // What the test above relies on: these directions do differ in heading.
  EXPECT_NE(app::Yaw({0.0f, 0.0f, -1.0f}), app::Yaw({-0.0f, 0.0f, -1.0f}));
  EXPECT_NE(app::Yaw({0.0f, 0.0f, 0.0f}), app::Yaw({0.0f, 0.0f, -0.0f}));
  EXPECT_FLOAT_EQ(app::Yaw({1.0f, 0.0f, 0.0f}), 90.0f);
  EXPECT_FLOAT_EQ(app::Pitch({0.0f, -1.0f, 1.0f}), 45.0f);
}

}  // namespace
