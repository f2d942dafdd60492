/*
 * Checks that the content files built into the program equal those in the content directory, and
 * that the built-in autopilot plan parses.
 */
#include "app/launch/embedded_content.h"

#include <gtest/gtest.h>

#include "app/autopilot/autopilot_plan.h"
#include "app_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(EmbeddedContent, HoldsEveryContentFileByteForByte) {
  const engine::Content::Files embedded = app::EmbeddedContentFiles();
  const engine::Content::Files onDisk = engine::Content::ReadDirectory(ONSLAUGHT_CONTENT_DIR);
  // Two empty sets would compare equal, so an empty read from disk has to stop the test here.
  ASSERT_FALSE(onDisk.empty());
  EXPECT_EQ(embedded, onDisk);
  EXPECT_TRUE(embedded.contains("world.json"));
  EXPECT_TRUE(embedded.contains("autopilot.json"));
}

TEST(EmbeddedContent, ShippedAutopilotPlanReads) {
  const engine::Content::Files files = app::EmbeddedContentFiles();
  EXPECT_NO_THROW(app::AutopilotPlan::Parse(files.at("autopilot.json"), "autopilot.json"));
}

}  // namespace
