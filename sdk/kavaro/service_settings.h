#pragma once

namespace sdk {

// Settings the placement configuration writes into services whose components come with their
// own parts (the quality adjuster, the review manager, the AdMob banner manager). They live here
// for the launch so the configuration's apply and the gates read one place.
struct ServiceSettings {
  // Quality adjuster.
  bool EnableQualityAdjuster = false;
  bool KeepCheckingQuality = false;
  bool ChangeResolution = false;
  int CurrentQuality = 6;  // DeviceQualityLevel: 1 Poor ... 5 UltraHigh, 6 UnDefined
  // Review manager.
  bool EnableInAppReview = false;
  int ReviewDialogType = 2;
  // AdMob banner manager.
  bool AreExpandableBanner = false;

  static constexpr int kPoor = 1;
  static ServiceSettings& Current();
};

}  // namespace sdk
