#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

// The objective screen: shows the chosen level's objective and, once confirmed, a loading
// overlay, then moves on to the gameplay scene.
class ObjectiveManager : public engine::Component {
 public:
  static constexpr float kLoadDelaySeconds = 3.0f;

  engine::Handle<engine::GameObject> LoadingScreenUI;
  engine::Handle<engine::Text> ObjectiveUI;
  std::vector<std::string> objective_text;  // one per level, index = level - 1

  void Start() override;
  // Confirm: the loading overlay, the time scale back at 1, the gameplay scene 3 s later.
  void ok();
  void NextScene();
  // Shows `objectUI` with only its child number `levelNo` - 1 among its children.
  void LockObjects(engine::Handle<engine::GameObject> objectUI, int levelNo);
};

}  // namespace game
