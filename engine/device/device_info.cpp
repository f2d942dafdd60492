/*
 * Converts the device enums to and from their names through tables indexed by enum value, and
 * keeps the low-memory listeners. Adding a listener yields the id that removal takes. Raising a
 * warning walks a copy of the list but checks the live one, so callbacks may edit the list as they
 * run.
 */
#include "engine/device/device_info.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// The order must match the enum declaration, since the enum value is the index: WindowsPlayer is
// 3, so it is the fourth name. The two tables below follow the same rule.
constexpr std::array<std::string_view, 8> kPlatformNames = {
    "Android",   "IPhonePlayer",  "LinuxPlayer", "WindowsPlayer",
    "OSXPlayer", "WindowsEditor", "OSXEditor",   "LinuxEditor",
};
constexpr std::array<std::string_view, 5> kBatteryNames = {
    "Unknown", "Charging", "Discharging", "NotCharging", "Full",
};
constexpr std::array<std::string_view, 3> kReachabilityNames = {
    "NotReachable",
    "ReachableViaCarrierDataNetwork",
    "ReachableViaLocalAreaNetwork",
};

template <typename Enum, size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
  // A negative value wraps to a huge size_t, so the single bounds check covers both ends.
  const auto index = static_cast<size_t>(value);
  return index < names.size() ? names[index] : std::string_view("?");
}

template <typename Enum, size_t N>
bool Parse(std::string_view text, const std::array<std::string_view, N>& names, Enum& out) {
  const auto found = std::find(names.begin(), names.end(), text);
  if (found == names.end()) return false;
  // The offset is the enum value: "Full" is found at offset 4 and becomes BatteryStatus::Full.
  out = static_cast<Enum>(found - names.begin());
  return true;
}

}  // namespace

std::string_view ToString(RuntimePlatform value) {
  return NameOf(value, kPlatformNames);
}
std::string_view ToString(BatteryStatus value) {
  return NameOf(value, kBatteryNames);
}
std::string_view ToString(NetworkReachability value) {
  return NameOf(value, kReachabilityNames);
}

bool TryParse(std::string_view text, RuntimePlatform& out) {
  return Parse(text, kPlatformNames, out);
}
bool TryParse(std::string_view text, BatteryStatus& out) {
  return Parse(text, kBatteryNames, out);
}
bool TryParse(std::string_view text, NetworkReachability& out) {
  return Parse(text, kReachabilityNames, out);
}

int DeviceInfo::AddLowMemoryListener(std::function<void()> listener) {
  // Removal does not give ids back, so an id kept after its listener is gone cannot match a later
  // listener.
  const int id = nextListenerId_++;
  lowMemoryListeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(listener))});
  return id;
}

bool DeviceInfo::RemoveLowMemoryListener(int id) {
  const auto found = std::find_if(lowMemoryListeners_.begin(), lowMemoryListeners_.end(),
                                  [id](const Listener& l) { return l.id == id; });
  if (found == lowMemoryListeners_.end()) return false;
  lowMemoryListeners_.erase(found);
  return true;
}

void DeviceInfo::RaiseLowMemory() {
  // Work on a snapshot: listeners may add or remove listeners (themselves included) meanwhile.
  const std::vector<Listener> snapshot = lowMemoryListeners_;
  for (const Listener& listener : snapshot) {
    // The snapshot still holds entries that an earlier callback removed, so the live list is asked
    // again before each call.
    const bool stillRegistered =
        std::any_of(lowMemoryListeners_.begin(), lowMemoryListeners_.end(),
                    [&](const Listener& l) { return l.id == listener.id; });
    // An empty std::function is accepted at registration, but calling it would throw
    // std::bad_function_call.
    if (stillRegistered && *listener.callback) (*listener.callback)();
  }
}

}  // namespace engine
