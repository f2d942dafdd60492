#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/trace.h"

namespace app {

// The SDK's story for the console, told from the trace records a launch writes: the consent
// answer, the remote configuration taken or not, each full-screen ad shown (format, network,
// placement, revenue), each refusal a player would notice (no ad available, ad spacing, session
// number), each banner shown or hidden.
class SdkStory {
 public:
  // The console lines `record` tells (most records: none). Runs on the launch's thread, inside
  // its frame, so the SDK's own state (the placement an ad was asked for) can be read.
  std::vector<std::string> Read(const engine::Trace::Fields& record);

 private:
  // A full-screen ad displayed and not yet paid: (network, format) -> its line without revenue.
  std::map<std::pair<std::string, std::string>, std::string> shown_;
  bool remoteConfigTold_ = false;
  bool consentTold_ = false;
};

}  // namespace app
