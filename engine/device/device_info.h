#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform {
  Android,
  IPhonePlayer,
  LinuxPlayer,
  WindowsPlayer,
  OSXPlayer,
  WindowsEditor,
  OSXEditor,
  LinuxEditor,
};

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// Member name exactly as declared, e.g. "IPhonePlayer"; "?" for a value outside the enum.
std::string_view ToString(RuntimePlatform value);
std::string_view ToString(BatteryStatus value);
std::string_view ToString(NetworkReachability value);

// Inverse of ToString (exact, case-sensitive). Returns false and leaves `out` alone otherwise.
bool TryParse(std::string_view text, RuntimePlatform& out);
bool TryParse(std::string_view text, BatteryStatus& out);
bool TryParse(std::string_view text, NetworkReachability& out);

// What the game can ask about the device it runs on. The platform layer fills the fields (from
// its simulated device) and raises low-memory warnings; the game reads them.
class DeviceInfo {
 public:
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string deviceModel;
  std::string operatingSystem;
  std::string deviceUniqueIdentifier;
  int systemMemorySize = 0;    // MB
  int freeMemory = 0;          // MB
  int graphicsMemorySize = 0;  // MB
  int processorCount = 1;
  float batteryLevel = -1.0f;  // 0..1, -1 when unknown
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
  NetworkReachability internetReachability = NetworkReachability::NotReachable;
  int64_t managedHeapBytes = 0;

  // Registers a listener for low-memory warnings and returns its id (never 0).
  int AddLowMemoryListener(std::function<void()> listener);
  // Returns false when no listener has that id. Safe to call from inside a listener.
  bool RemoveLowMemoryListener(int id);
  // Calls the listeners in registration order. Listeners removed during the call and not yet
  // called are skipped; listeners added during the call are first called by the next one.
  void RaiseLowMemory();
  size_t LowMemoryListenerCount() const { return lowMemoryListeners_.size(); }

 private:
  struct Listener {
    int id = 0;
    // Shared so that a listener removing itself stays alive until it returns.
    std::shared_ptr<std::function<void()>> callback;
  };

  std::vector<Listener> lowMemoryListeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
