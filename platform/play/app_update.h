#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/play/play_operation.h"

namespace platform::play {

enum class AppUpdateType { Flexible, Immediate };

struct AppUpdateInfo {
  bool updateAvailable = false;
  std::optional<int> ClientVersionStalenessDays;
  int UpdatePriority = 0;
};

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allowAssetPackDeletion = false;
  static AppUpdateOptions FlexibleAppUpdateOptions(bool allowAssetPackDeletion = false) {
    return {AppUpdateType::Flexible, allowAssetPackDeletion};
  }
};

// Error codes the update service answers with.
inline constexpr std::array<std::string_view, 5> kUpdateErrors = {
    "ErrorUnknown", "ErrorApiNotAvailable", "ErrorUpdateNotAvailable", "ErrorUserCanceled",
    "ErrorInstallNotAllowed"};

// Google Play In-App Updates: the update information, the flexible update's start (the store
// downloads in the background) and its completion (the store installs and restarts the app, so
// a completion that answers at all answers with an error). Traced as `update` records.
class AppUpdateManager {
 public:
  AppUpdateManager();
  PlayOperation<AppUpdateInfo> GetAppUpdateInfo();
  PlayOperation<bool> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);
  PlayOperation<bool> CompleteUpdate();
};

}  // namespace platform::play
