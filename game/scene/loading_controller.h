#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// The loading scene: when it starts, loads the scene after it in build order and waits for it.
class LoadingController : public engine::Component {
 public:
  void Start() override;
  engine::Routine LoadNextScene();
};

}  // namespace game
