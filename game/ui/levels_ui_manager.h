#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/ui/dialog_screen.h"
#include "game/ui/screen_name.h"

namespace game {

class LevelsUIManager;

// Owner of the gameplay HUD canvases and dialog screens.
class LevelsUIManager : public engine::Component {
 public:
  static engine::Handle<LevelsUIManager>& instance();

  std::vector<engine::Handle<engine::GameObject>> Canvases;  // shown and hidden with this object
  std::vector<DialogScreen> Screens;
  engine::Handle<engine::GameObject> changeTaskBtn;  // hidden when this component is created

  void Awake() override;

  // Every screen object becomes active when its name is `_screenName` and inactive otherwise;
  // the time's-up and game-over screens also play the level-fail sound.
  void LockScreens(ScreenName _screenName);
  // Every screen object named `_screenName` becomes active; the others keep their state.
  void SetActiveScreen(ScreenName _screenName);
  // Each of Canvases, then this component's own object, becomes active or inactive.
  void EnableCanvases(bool shouldEnable);
};

}  // namespace game
