#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace sdk {

// Dropped onto a screen: half a second of real time after the screen opens it asks for an
// interstitial and sends the level event; when the screen closes it hides the medium rectangle.
class AdShower : public engine::Component {
 public:
  bool ShowIntestitial = false;
  bool showreward = false;  // send "Onslaught" + level + "Completed"
  bool fail = false;        // send "Onslaught" + level + "Failed"

  void OnEnable() override;
  void OnDisable() override;

  // Where the level number of the events comes from (the game's level selection; 0 until set).
  static void SetLevelSource(std::function<int()> source);

 private:
  engine::Routine ShowAfterHalfASecond();
  engine::RoutineHandle routine_{};
};

}  // namespace sdk
