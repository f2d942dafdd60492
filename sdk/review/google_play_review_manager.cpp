/*
 * Fetches a review token from the Play review API ahead of time and spends it on one launch.
 * loadData starts LoadRoutine, which polls the request once a frame and keeps the answer in
 * _playReviewInfo; ShowRateUsDialog needs that token and leaves the launch to ShowRoutine.
 * App-open ads are held around the dialog through Kavaro's pause flag, which its release call
 * lowers after a delay.
 */
#include "sdk/review/google_play_review_manager.h"

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"

namespace sdk {

namespace {

constexpr const char* kDisabled = "Cannot Show inApp Review its Disabled.";

}  // namespace

engine::Handle<GooglePlayReviewManager>& GooglePlayReviewManager::Instance() {
  return engine::LaunchInstanceOrFind<GooglePlayReviewManager>();
}

bool GooglePlayReviewManager::EnableInAppReview() const {
  return ServiceSettings::Current().EnableInAppReview;
}
int GooglePlayReviewManager::ReviewDialogType() const {
  return ServiceSettings::Current().ReviewDialogType;
}

void GooglePlayReviewManager::log(const std::string& msg) {
  Kavaro::log(msg);
}

void GooglePlayReviewManager::Awake() {
  auto& instance = engine::LaunchInstance<GooglePlayReviewManager>();
  // The first component to awake becomes the instance; a later one leaves it in place.
  if (!instance) instance = this;
}

void GooglePlayReviewManager::loadData() {
  if (EnableInAppReview()) StartCoroutine(LoadRoutine());
}

engine::Routine GooglePlayReviewManager::LoadRoutine() {
  if (!EnableInAppReview()) {
    log(kDisabled);
    co_return;
  }
  _reviewManager.emplace();
  auto request = _reviewManager->RequestReviewFlow();
  loading_ = true;
  while (!request->IsDone) co_await engine::NextFrame();
  loading_ = false;
  // On an error the token stays empty, and ShowRateUsDialog then answers false.
  if (request->Error) {
    log("inAppReviewDialog Error While Loading.: " + *request->Error);
    co_return;
  }
  _playReviewInfo = request->Result;
}

bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview()) {
    log(kDisabled);
    return false;
  }
  Kavaro* k = Kavaro::Instance().Get();
  if (k != nullptr) k->pauseOpenAdsTemporarily();
  if (_reviewManager && _playReviewInfo) {
    StartCoroutine(ShowRoutine());
    if (k != nullptr) k->enableOpenAdsWhichWereTemporarilyPaused();
    // True says that the launch was started; whether it worked is known later, in ShowRoutine.
    return true;
  }
  log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has "
      "Failed or Shown once.");
  // No review comes up: the hold taken above is released as any other flow releases it.
  if (k != nullptr) k->enableOpenAdsWhichWereTemporarilyPaused();
  return false;
}

engine::Routine GooglePlayReviewManager::ShowRoutine() {
  if (!EnableInAppReview()) {
    log(kDisabled);
    co_return;
  }
  log("inAppReviewDialog: Tyring to launch Review Dialog.");
  auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  while (!launch->IsDone) co_await engine::NextFrame();
  // The token is spent by the launch whatever it answered.
  _playReviewInfo.reset();
  Kavaro* k = Kavaro::Instance().Get();
  if (launch->Error) {
    log("inAppReviewDialog Error While Showing..: " + *launch->Error);
    if (k != nullptr) k->logEvent("inAppReviewDialogFailed");
    co_return;
  }
  log("inAppReviewDialog Showing");
  if (k != nullptr) {
    // Taking and releasing the hold again restarts Kavaro's release timer, so its 15 seconds count
    // from the end of the launch call.
    k->pauseOpenAdsTemporarily();
    k->enableOpenAdsWhichWereTemporarilyPaused();
    k->logEvent("inAppReviewDialogShown");
  }
}

}  // namespace sdk
