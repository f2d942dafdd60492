#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Lets a scene's buttons and events reach the run's navigator: a scene's own SceneController
// copy removes itself, so bindings go through this component instead (the mode selection's
// open-world button uses GotoScene with the open world's build index).
class SceneLink : public engine::Component {
 public:
  void NextScene();
  void PreviousScene();
  void GotoMainMenu();
  void GotoScene(int32_t sceneNumber);
};

}  // namespace game
