// The flexible in-app update: the store downloads the new version in the background while the
// game goes on, then is asked to install it. App-open ads stay away while the store's update
// screens are in front.
#include "sdk/kavaro/kavaro.h"

namespace sdk {

void Kavaro::startCheckingForAnUpdate() {
  appUpdateManager.emplace();
  if (updateCheck_) StopCoroutine(updateCheck_);
  updateCheck_ = StartCoroutine(CheckForUpdate());
}

engine::Routine Kavaro::CheckForUpdate() {
  auto check = appUpdateManager->GetAppUpdateInfo();
  while (!check->IsDone) co_await engine::NextFrame();
  if (check->Error) {
    log("App Update Check Failed with Error: " + *check->Error);
    co_return;
  }
  appUpdateInfoResult = check->Result;
  appUpdateOptions = platform::play::AppUpdateOptions::FlexibleAppUpdateOptions(false);
  const auto& days = appUpdateInfoResult->ClientVersionStalenessDays;
  log("App Update Check is Successful.Starting Update Logic with Staneless Days: " +
      (days ? std::to_string(*days) : std::string()) +
      " and Priroty: " + std::to_string(appUpdateInfoResult->UpdatePriority));
  StartCoroutine(StartFlexibleUpdate());
}

engine::Routine Kavaro::StartFlexibleUpdate() {
  auto start = appUpdateManager->StartUpdate(*appUpdateInfoResult, appUpdateOptions);
  log("App Update Started.");
  pauseOpenAdsTemporarily();
  while (!start->IsDone) co_await engine::NextFrame();
  log("App Update Finished.");
  StartCoroutine(CompleteFlexibleUpdate());
}

engine::Routine Kavaro::CompleteFlexibleUpdate() {
  enableOpenAdsWhichWereTemporarilyPaused();
  auto complete = appUpdateManager->CompleteUpdate();
  while (!complete->IsDone) co_await engine::NextFrame();
  if (complete->Error) {
    log("Update Failed with Error: " + *complete->Error);
  } else {
    // The store installed the update and restarts the app.
    log("App Update Completed.");
  }
}

}  // namespace sdk
