#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class GameController;
class LevelsController;

// The gameplay scene's registry through which gameplay components reach the level flow.
class GameController : public engine::Component {
 public:
  static engine::Handle<GameController>& instance();

  engine::Handle<LevelsController> m_levelController;

  // Registers this one as the instance and finds the LevelsController among its descendants,
  // inactive ones included.
  void Awake() override;
};

}  // namespace game
