#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/play/play_operation.h"

namespace platform::play {

// The token a successful review-flow request gives; needed to launch the flow.
struct PlayReviewInfo {
  int64_t token = 0;
};

// Error codes the review service answers with.
inline constexpr std::array<std::string_view, 4> kReviewErrors = {
    "PlayStoreNotFound", "ErrorRequestingFlow", "ErrorLaunchingFlow", "InvalidRequest"};

// Google Play In-App Review: a client, the review-flow request and the flow's launch. Calls and
// answers are traced as `review` records.
class ReviewManager {
 public:
  ReviewManager();
  PlayOperation<PlayReviewInfo> RequestReviewFlow();
  // A token that was already launched, or never given, fails with "InvalidRequest".
  PlayOperation<bool> LaunchReviewFlow(const PlayReviewInfo& info);
};

}  // namespace platform::play
