/*
 * Checks that the device enums turn into names and back, that a fresh DeviceInfo reports an
 * unknown battery, and that low-memory listeners behave when the list changes, even in the middle
 * of a raise. The listener tests share a fixture that starts each test with its own device and an
 * empty call log. Listeners append to that log, so comparing it as a whole checks both who ran and
 * in which order.
 */
#include "engine/device/device_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The table needs at least two rows: with one, (i + 1) % 1 picks the same member again and a parse
// that writes nothing would pass. With eight rows, row 7 starts from row 0.
template <typename Enum>
void ExpectNamesRoundTrip(const std::vector<std::pair<Enum, std::string_view>>& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& [value, name] = table[i];
    EXPECT_EQ(ToString(value), name);
    // Start from another member so a parse that does nothing is caught.
    Enum parsed = table[(i + 1) % table.size()].first;
    ASSERT_TRUE(TryParse(name, parsed)) << name;
    EXPECT_EQ(parsed, value) << name;
  }
}

TEST(DeviceEnumTest, NamesMatchTheMembers) {
  ExpectNamesRoundTrip<RuntimePlatform>({{RuntimePlatform::Android, "Android"},
                                         {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
                                         {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
                                         {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
                                         {RuntimePlatform::OSXPlayer, "OSXPlayer"},
                                         {RuntimePlatform::WindowsEditor, "WindowsEditor"},
                                         {RuntimePlatform::OSXEditor, "OSXEditor"},
                                         {RuntimePlatform::LinuxEditor, "LinuxEditor"}});
  ExpectNamesRoundTrip<BatteryStatus>({{BatteryStatus::Unknown, "Unknown"},
                                       {BatteryStatus::Charging, "Charging"},
                                       {BatteryStatus::Discharging, "Discharging"},
                                       {BatteryStatus::NotCharging, "NotCharging"},
                                       {BatteryStatus::Full, "Full"}});
  ExpectNamesRoundTrip<NetworkReachability>(
      {{NetworkReachability::NotReachable, "NotReachable"},
       {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
       {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"}});
}

TEST(DeviceEnumTest, UnknownNamesAndValuesAreRefused) {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  // Each text misses in its own way: empty, wrong case, trailing space, only the front of a name,
  // and a name of another enum.
  for (std::string_view text : {"", "android", "Android ", "IPhone", "Full"}) {
    EXPECT_FALSE(TryParse(text, platform)) << text;
  }
  // A refused parse leaves the output as it was, so a value set beforehand survives all five.
  EXPECT_EQ(platform, RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(ToString(static_cast<BatteryStatus>(42)), "?");
}

TEST(DeviceInfoTest, UnknownBatteryByDefault) {
  const DeviceInfo device;
  EXPECT_EQ(device.batteryLevel, -1.0f);
  EXPECT_EQ(device.batteryStatus, BatteryStatus::Unknown);
}

class DeviceLowMemoryTest : public ::testing::Test {
 protected:
  // Returns the id that removal needs. The name is captured by copy because the listener runs
  // after this call has returned.
  int Add(const std::string& name) {
    return device_.AddLowMemoryListener([this, name] { calls_.push_back(name); });
  }
  DeviceInfo device_;
  std::vector<std::string> calls_;
};

TEST_F(DeviceLowMemoryTest, ListenersRunInRegistrationOrderUntilRemoved) {
  const int a = Add("a");
  const int b = Add("b");
  Add("c");
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  device_.RaiseLowMemory();
  EXPECT_TRUE(device_.RemoveLowMemoryListener(b));
  // Removing an id twice, or one that was not handed out, answers false and leaves the other
  // listeners alone.
  EXPECT_FALSE(device_.RemoveLowMemoryListener(b));
  EXPECT_FALSE(device_.RemoveLowMemoryListener(12345));
  device_.RaiseLowMemory();
  EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST_F(DeviceLowMemoryTest, ListenerRemovingItselfKeepsRunningSafely) {
  int self = 0;
  const std::string captured(64, 'x');  // heap-held capture: freed early would be caught by ASan
  self = device_.AddLowMemoryListener([this, &self, captured] {
    // Drops the listener's own entry first and reads captured afterwards, so the running callable
    // has to outlive its place in the list.
    device_.RemoveLowMemoryListener(self);
    calls_.push_back(captured.substr(0, 4));
  });
  Add("after");
  device_.RaiseLowMemory();
  device_.RaiseLowMemory();
  EXPECT_EQ(calls_, (std::vector<std::string>{"xxxx", "after", "after"}));
  EXPECT_EQ(device_.LowMemoryListenerCount(), 1u);
}

TEST_F(DeviceLowMemoryTest, ListenerRemovingOrAddingOthersTakesEffectAsDocumented) {
  int later = 0;
  // Captures later by reference because the second listener's id is known only after this one is
  // registered.
  device_.AddLowMemoryListener([&] {
    calls_.push_back("first");
    device_.RemoveLowMemoryListener(later);
    Add("added");
  });
  later = Add("removed-before-its-turn");
  device_.RaiseLowMemory();
  // Within one raise, a removal counts at once but an addition waits for the next raise.
  EXPECT_EQ(calls_, (std::vector<std::string>{"first"}));
  calls_.clear();
  device_.RaiseLowMemory();
  // The second raise adds one more "added" listener, which again waits, so only the one from the
  // first raise runs.
  EXPECT_EQ(calls_, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
}  // namespace engine
