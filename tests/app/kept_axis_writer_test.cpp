#include "app/autopilot/kept_axis_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include "engine/input/input_system.h"

namespace {

uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

// What every reader sees of `name`, bit for bit.
uint32_t Seen(const engine::InputSystem& in, const char* name) {
  return Bits(in.GetAxisRaw(name));
}

// Each value written in turn must read exactly as a write by name of it would, whatever was
// written before, skipped or not.
TEST(KeptAxisWriterTest, ReadsAsAWriteByNameAfterEveryValue) {
  const float kValues[] = {0.0f,  0.0f,  0.25f, 0.25f, -0.0f, 0.0f, 1.5f, 1.0f,  2.0f,
                           -1.0f, -7.0f, -1.0f, 0.0f,  1.0f,  1.0f, 0.5f, -0.5f, -0.5f};
  engine::InputSystem kept;
  engine::InputSystem byName;
  app::KeptAxisWriter writer("Horizontal");
  for (float v : kValues) {
    writer.Write(kept, v);
    byName.SetAxis("Horizontal", v);
    EXPECT_EQ(Seen(kept, "Horizontal"), Seen(byName, "Horizontal")) << "after writing " << v;
  }
  EXPECT_EQ(kept.axisNameCount(), 1u);
}

TEST(KeptAxisWriterTest, SeesWhatOthersWroteToTheAxis) {
  engine::InputSystem in;
  app::KeptAxisWriter writer("Vertical");
  writer.Write(in, 0.75f);
  in.SetAxis("Vertical", 0.0f);  // an input script steers as well
  writer.Write(in, 0.75f);       // the same value again must be written again
  EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.75f);
  // Names added after the axis leave its place alone.
  in.SetAxis("A", 1.0f);
  in.SetAxis("B", -1.0f);
  in.SetAxis("Vertical", -0.25f);
  writer.Write(in, 0.75f);
  EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.75f);
  EXPECT_EQ(in.GetAxisRaw("A"), 1.0f);
  EXPECT_EQ(in.GetAxisRaw("B"), -1.0f);
}

TEST(KeptAxisWriterTest, AnotherInputSystemIsWrittenByName) {
  engine::InputSystem first;
  first.SetAxis("Other", 0.5f);  // the axis takes another place in each system
  engine::InputSystem second;
  app::KeptAxisWriter writer("Horizontal");
  writer.Write(first, 0.5f);
  writer.Write(second, 0.5f);
  EXPECT_EQ(second.GetAxisRaw("Horizontal"), 0.5f);
  EXPECT_EQ(second.axisNameCount(), 1u);
  second.SetAxis("Horizontal", 0.0f);
  writer.Write(first, 0.5f);
  writer.Write(second, 0.5f);
  EXPECT_EQ(second.GetAxisRaw("Horizontal"), 0.5f);
  EXPECT_EQ(first.GetAxisRaw("Other"), 0.5f);
}

}  // namespace
