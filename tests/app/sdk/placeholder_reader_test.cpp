// The placement configuration's lookups on the shipped copy (the document itself is tested with
// the SDK alone, tests/sdk/config/).
#include "sdk/config/placeholder_reader.h"

#include <gtest/gtest.h>

#include "sdk/config/placeholder.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

// Looks up entries in the shipped configuration by enum value and by name. The two differ on
// unknown input: an enum value outside the list gives the default entry, an unknown name gives
// null.
TEST_F(SdkLaunch, LookupsFallBackToTheDefaultEntry) {
  Launch();
  RunUntil(0.1);  // the start step reads the shipped copy
  engine::Engine::Scope s(engine());
  sdk::PlaceholderReader& r = sdk::PlaceholderReader::Instance();
  const sdk::Placeholder* def = r.getPlceHolderObj(sdk::Placeholders::Default);
  // Without this, the next comparison could pass with null on both sides.
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(r.getPlceHolderObj(static_cast<sdk::Placeholders>(42)), def);
  // Two names lead to the same entry, so code asking for either gets one set of slots.
  EXPECT_EQ(r.getPlceHolderObj(std::string_view("Mrect")),
            r.getPlceHolderObj(std::string_view("BannerAds")));
  EXPECT_EQ(r.getPlceHolderObj(std::string_view("Nothing")), nullptr);
  // The shipped configuration uses both networks, so both flags have to be up once the start step
  // has read it.
  EXPECT_TRUE(r.isAdmobEnabled);
  EXPECT_TRUE(r.isMaxEnabled);
}

}  // namespace
}  // namespace sdktest
