#include "game/creatures/register_creatures.h"

#include "engine/meta/registry.h"
#include "game/creatures/deer_controller.h"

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
}

}  // namespace game
