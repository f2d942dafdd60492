#include "game/sdk_link/sdk_link.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace game {

void SdkLink::showRewardedVideoAds(std::string_view placeHolderName,
                                   std::string_view subPlaceholder,
                                   engine::Handle<engine::Component> /*owner*/,
                                   std::function<void()> /*rewardedAdCompleted*/) {
  engine::Debug::Log("Rewarded video not shown: no ads SDK in this build (placement " +
                     std::string(placeHolderName) + ", " + std::string(subPlaceholder) + ")");
}

void SdkLink::hideBigBanner() {
  // No banner is ever up without the SDK.
}

void SdkLink::logEvent(std::string_view name) {
  engine::Trace& trace = engine::Engine::Current().trace();
  if (!trace.enabled()) return;
  trace.Record(
      "analytics",
      {{"service", "Firebase"}, {"name", name}, {"params", engine::Trace::Fields::array()}});
}

}  // namespace game
