#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/launch/launch_result.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace app {

// What a launch reports while it runs (the progress view). Times are unscaled seconds since
// the launch started.
class LaunchObserver {
 public:
  virtual ~LaunchObserver() = default;
  virtual void OnLaunchStarted(int /*index*/, uint64_t /*seed*/) {}
  virtual void OnSceneActivated(double /*time*/, int /*buildIndex*/, const std::string& /*name*/) {}
  virtual void OnLog(double /*time*/, engine::LogLevel /*level*/, const std::string& /*text*/) {}
  // A story level ended: "level 3 completed, ..." (LevelEnd::Describe).
  virtual void OnLevelEnded(double /*time*/, const std::string& /*result*/) {}
  // A trace record, for views that tell part of the trace (the SDK's story); only called for
  // observers that ask for records.
  virtual bool WantsRecords() const { return false; }
  // The kinds of record it takes (none: every kind), so the others are not built for it.
  virtual std::vector<std::string> RecordKinds() const { return {}; }
  virtual void OnRecord(const nlohmann::ordered_json& /*record*/) {}
  virtual void OnLaunchStopped(const LaunchResult& /*result*/) {}
};

}  // namespace app
