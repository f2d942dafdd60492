#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/callback.h"

namespace platform {

// The ByteBrew analytics client, as the ByteBrew library offers it: static calls on the
// launch's ByteBrew. Answers (initialisation finishing, remote values refreshed) come later
// through the launch's delivery queue.
class ByteBrew {
 public:
  enum class ByteBrewProgressionTypes { Started, Completed, Failed };
  enum class ByteBrewAdTypes { Interstitial, Reward, Banner };
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  static void InitializeByteBrew();
  static bool IsByteBrewInitialized();
  static void NewCustomEvent(const std::string& eventName);
  static void NewCustomEvent(const std::string& eventName, const Parameters& parameters);
  static void NewProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                  const std::string& stage);
  static void TrackAdEvent(ByteBrewAdTypes type, const std::string& location);
  // Refreshes the remote configuration; `completion` runs once the values are in.
  static void RemoteConfigsUpdated(Callback<> completion);
};

}  // namespace platform
