#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The mode choice: story levels, or the open-world mode, locked until every story level is
// unlocked. The open-world button reaches its scene through scene data (the navigator's
// GotoScene with the open world's build index).
class ModeSelectionMenuController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> OpenWorldModeLock;
  engine::Handle<engine::GameObject> storySelectedUI;
  engine::Handle<engine::GameObject> openWorldModeUI;

  void Start() override;

  // Story: the level selection (the scene after this one).
  void NextScene();
  // Back to the main menu (the scene before this one).
  void PreviousScene();
};

}  // namespace game
