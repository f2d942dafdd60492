#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// The ads of a scene to roam, through the SDK's usual gates: the simple banner while the player
// roams (asked for when the scene starts, taken down when it goes), and an interstitial when
// the player leaves (`Leaving`, bound to the buttons that go back to the main menu), both at
// `placement` with the sub-placement `subPlacement`.
class RoamAds : public engine::Component {
 public:
  std::string placement = "GamePlay";
  std::string subPlacement = "OpenWorld";

  void Start() override;
  void OnDestroy() override;
  void Leaving();
};

}  // namespace game
