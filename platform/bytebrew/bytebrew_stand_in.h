#pragma once

#include <string>
#include <vector>

#include "platform/bytebrew/bytebrew.h"
#include "platform/bytebrew/bytebrew_world.h"
#include "platform/core/stand_in.h"

namespace platform {

// The launch's ByteBrew: initialisation finishes `initDelay` seconds after the first initialise
// call (never when the world says so); events are recorded and traced as `analytics` records of
// the "ByteBrew" service.
class ByteBrewStandIn : public StandIn {
 public:
  struct Event {
    std::string name;
    ByteBrew::Parameters parameters;
  };

  explicit ByteBrewStandIn(const World& world);

  void Initialize();
  bool initialized() const { return initialized_; }
  void CustomEvent(const std::string& name, const ByteBrew::Parameters& parameters);
  void ProgressionEvent(ByteBrew::ByteBrewProgressionTypes type, const std::string& environment,
                        const std::string& stage);
  void AdEvent(ByteBrew::ByteBrewAdTypes type, const std::string& location);
  void RefreshRemoteConfig(Callback<> completion);

  int initializeCalls() const { return initializeCalls_; }
  double lastInitializeTime() const { return lastInitializeTime_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  ByteBrewWorld world_;
  int initializeCalls_ = 0;
  double lastInitializeTime_ = -1.0;  // unscaled seconds; -1 before the first call
  bool initializing_ = false;
  bool initialized_ = false;
  std::vector<Event> events_;
};

}  // namespace platform
