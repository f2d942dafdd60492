#pragma once

#include <cstdint>
#include <string>

#include "app/launch_result.h"
#include "engine/core/log.h"

namespace app {

// What a launch reports while it runs (the progress view). Times are unscaled seconds since
// the launch started.
class LaunchObserver {
 public:
  virtual ~LaunchObserver() = default;
  virtual void OnLaunchStarted(int /*index*/, uint64_t /*seed*/) {}
  virtual void OnSceneActivated(double /*time*/, int /*buildIndex*/, const std::string& /*name*/) {}
  virtual void OnLog(double /*time*/, engine::LogLevel /*level*/, const std::string& /*text*/) {}
  virtual void OnLaunchStopped(const LaunchResult& /*result*/) {}
};

}  // namespace app
