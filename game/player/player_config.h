#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class GameController;
class PlayerController;

// The player set-up of a task (or a pick-up): each time its object becomes enabled it puts the
// player in the body, weapon and horse state the task wants, optionally at the starting point
// (its object's first child), then optionally removes its object.
class PlayerConfig : public engine::Component {
 public:
  bool isOnHorse = false;
  bool hasPlayerStartingPoint = false;
  bool usesBaton = false;
  bool usesGun = false;
  bool isFirstPerson = false;
  bool shouldDestroyAfterConfiguration = false;
  engine::Handle<engine::GameObject> playerTransform;
  engine::Handle<PlayerController> _playerController;
  engine::Handle<GameController> gameControllerInstance;

  void OnEnable() override;
  engine::Routine Initialize();

 private:
  void UseBody(engine::GameObject& body, engine::GameObject& tracked);
};

}  // namespace game
