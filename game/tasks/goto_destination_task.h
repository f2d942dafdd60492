#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/object_desc.h"

namespace game {

// A GoToDestination task. With goToHorse it spawns the scene's horse at its second child (the
// previous task's horse goes) and waits for the mount (the rider advances the flow 1.5 s after
// the first mount); without it the mounted player rides to the "Parking" trigger under the first
// child, where the trigger handler asks the rider to dismount and the dismount ends the task.
class GotoDestinationTask : public engine::Component {
 public:
  bool goToHorse = false;
  engine::TemplateRef Horse;
  engine::Handle<engine::GameObject> spawnedHorse;
  engine::Handle<engine::GameObject> destinationPoint;
  engine::Handle<engine::GameObject> horseTransform;

  void OnEnable() override;
  void SpawnHorse();
};

// A marker for destination objects; it has no behaviour.
class GoToDestination : public engine::Component {};

}  // namespace game
