#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class PlayerController;

// The finale (GameCompleteTask): the active player body makes way for the celebrating ape (the
// first child), placed where the body stood at a local height of -0.2, and the third-person
// camera frames the VehicleViewConfig under the task while the level-complete sound plays. It
// does not advance the flow: a RotateCamera under the task object does.
class GameCompleteTask : public engine::Component {
 public:
  engine::Handle<engine::GameObject> Ape;
  engine::Handle<PlayerController> _playerController;
  engine::Handle<engine::GameObject> _targetTransform;

  static constexpr float kApeLocalHeight = -0.2f;

  void OnEnable() override;
};

}  // namespace game
