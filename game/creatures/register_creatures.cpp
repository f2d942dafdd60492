/*
 * Binds scene field names to members of the deer's controller and its spawner, so that scene data
 * can set them by name.
 */
#include "game/creatures/register_creatures.h"

#include "engine/meta/registry.h"
#include "game/creatures/deer_controller.h"
#include "game/creatures/deer_spawner.h"

namespace game {

void RegisterCreaturesComponents(engine::Registry& registry) {
  using D = DeerController;
  registry.Register<D>("DeerController")
      .Field("speed", &D::speed)
      .Field("rotationSpeed", &D::rotationSpeed)
      .Field("maxRotation", &D::maxRotation)
      .Field("waitTime", &D::waitTime)
      .Field("eat", &D::eat)
      .Field("hit", &D::hit)
      .Field("sit", &D::sit)
      .Field("walk", &D::walk)
      .Field("jump", &D::jump)
      .Field("idle", &D::idle)
      .Field("nextTime", &D::nextTime);
  // The flags and the speed repeat names of the controller above because DeerSpawner::Awake copies
  // them over, so a flag added here needs a line there too. spawned_ is not listed, since Awake
  // fills it.
  registry.Register<DeerSpawner>("DeerSpawner")
      .Field("prefab", &DeerSpawner::prefab, true)
      .Field("eat", &DeerSpawner::eat)
      .Field("hit", &DeerSpawner::hit)
      .Field("sit", &DeerSpawner::sit)
      .Field("walk", &DeerSpawner::walk)
      .Field("jump", &DeerSpawner::jump)
      .Field("speed", &DeerSpawner::speed);
}

}  // namespace game
