#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/config/placeholder.h"
#include "sdk/core/placeholders.h"

namespace sdk {

// Owns the launch's placement configuration: the shipped copy (text resource "AdsConfig"),
// replaced by a remote copy when one parses. Answers lookups by placement and by global entry
// name, derives which networks and loads start-up needs, and applies the configuration's SDK
// settings to the services.
class PlaceholderReader {
 public:
  // The launch's one reader.
  static PlaceholderReader& Instance();

  std::string jsonFileName = "AdsConfig";
  std::string SimpleBannerPlaceHolder = "BannerAds";
  std::string MrectPlaceHolder = "Mrect";
  std::string OpenAdPlaceHolder = "OpenAds";
  std::string RVInterPlaceholder = "RVInters";
  std::string ConfigName = "Configs";

  bool isMaxEnabled = false;
  bool isAdmobEnabled = false;
  bool areInterMax = false;
  bool areInterAdmob = false;
  bool areRewardedMax = false;
  bool areRewardedAdmob = false;

  // Reads the shipped copy, runs the traversal and applies the settings (the local apply).
  void getfromFile();
  // Takes the remote copy's text in place of the stored document (settings not applied here);
  // true when the remote copy was taken.
  bool setRemoteJson(const std::string& text);
  // The entry of the placement (Default for a value outside the enumeration); null without a
  // document.
  const Placeholder* getPlceHolderObj(Placeholders placement);
  // A global entry by name ("BannerAds", "Mrect", "OpenAds", "RVInters", "Configs").
  const Placeholder* getPlceHolderObj(std::string_view name) const;
  void TraverseRoot(const std::optional<Root>& root);
  bool hasRoot() const { return root_.has_value(); }
  // Copies the Configs settings into the services: the local apply (`remote` false) or the
  // remote apply (also "EnableNoInternetCheck").
  void ApplySettings(bool remote);

 private:
  std::optional<Root> root_;
};

}  // namespace sdk
