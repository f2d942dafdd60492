#include "game/common/resting_damp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/mathf.h"

namespace gametest {
namespace {

uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

TEST(RestingDampTest, EveryStepEndsWhereSmoothDampEndsBitForBit) {
  struct Case {
    float current;
    float target;
    float velocity;
    float deltaTime;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float dt = 1.0f / 60.0f;
  const std::vector<Case> cases = {
      {5.0f, 5.0f, 0.0f, dt},        // at rest
      {-0.0f, 0.0f, 0.0f, dt},       // at rest on zeros of both signs
      {0.0f, -0.0f, -0.0f, dt},      //
      {-80.0f, -80.0f, 0.0f, 0.5f},  // a long step at rest
      {5.0f, 5.0f, 0.0f, 0.0f},      // no time passes
      {5.0f, 5.0f, 0.0f, -dt},       //
      {5.0f, 5.0f, 0.25f, dt},       // on the target but still moving
      {5.0f, 5.0f, -0.25f, dt},      //
      {5.0f, 6.0f, 0.0f, dt},        // away from the target
      {5.0f, 5.000001f, 0.0f, dt},   // a hair away
      {nan, nan, 0.0f, dt},          // no number
      {5.0f, 5.0f, nan, dt},         //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " v " << c.velocity
                                    << " dt " << c.deltaTime);
    float expectedVelocity = c.velocity;
    const float expected =
        engine::Mathf::SmoothDamp(c.current, c.target, expectedVelocity, 0.1f, c.deltaTime);
    float velocity = c.velocity;
    const float got = game::SmoothDampResting(c.current, c.target, velocity, 0.1f, c.deltaTime);
    EXPECT_EQ(Bits(got), Bits(expected));
    EXPECT_EQ(Bits(velocity), Bits(expectedVelocity));
  }
}

}  // namespace
}  // namespace gametest
