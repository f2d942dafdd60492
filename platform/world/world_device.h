#pragma once

#include <string>

#include "engine/device/device_info.h"
#include "engine/settings/screen.h"

namespace platform {

// The simulated phone's screen.
struct WorldScreen {
  int width = 2400;  // pixels
  int height = 1080;
  float dpi = 420.0f;
  int refreshRate = 60;  // Hz

  bool operator==(const WorldScreen&) const = default;
};

// The simulated phone, as the game reads it through engine::DeviceInfo and engine::Screen.
struct WorldDevice {
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  std::string model = "Google Pixel 7";
  std::string operatingSystem = "Android OS 14 / API-34";
  std::string uniqueIdentifier = "0000000000000001";
  int systemMemorySize = 7680;  // MB
  int freeMemory = 3072;        // MB
  int graphicsMemorySize = 2048;
  int processorCount = 8;
  float batteryLevel = 0.8f;  // 0..1
  engine::BatteryStatus batteryStatus = engine::BatteryStatus::Discharging;
  engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;
  WorldScreen screen;

  bool operator==(const WorldDevice&) const = default;
};

}  // namespace platform
