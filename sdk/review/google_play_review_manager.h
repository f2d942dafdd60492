#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "platform/play/play.h"

namespace sdk {

// Owns the store's review flow: prepares it once at SDK start-up (loadData) and launches it at
// most once per run (ShowRateUsDialog). Its switch (EnableInAppReview) and the rate-us style
// (ReviewDialogType) live in the launch's ServiceSettings, where the configuration writes them.
class GooglePlayReviewManager : public engine::Component {
 public:
  static engine::Handle<GooglePlayReviewManager>& Instance();

  std::optional<platform::play::PlayReviewInfo> _playReviewInfo;
  std::optional<platform::play::ReviewManager> _reviewManager;

  bool EnableInAppReview() const;
  int ReviewDialogType() const;

  void Awake() override;
  void loadData();
  bool ShowRateUsDialog();
  static void log(const std::string& msg);

  // Whether the review-flow request is still waiting for its answer.
  bool loading() const { return loading_; }

 private:
  engine::Routine LoadRoutine();
  engine::Routine ShowRoutine();
  bool loading_ = false;
};

}  // namespace sdk
